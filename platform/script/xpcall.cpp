#include <string_view>

#include <lauxlib.h>
#include <lua.h>

#include "platform/script/watchdog.h"

namespace tf::lua {
namespace {

// Lua calls a message handler again for an error raised in it, and with the hooks off for the stop's own error,
// which the hook raises: a handler that ran then could loop for ever, and so could a metamethod that a handler in C
// calls, such as the __tostring that print asks for. Each handler of an xpcall is called through a guard, which
// passes the error on untouched once the call has been stopped, and otherwise calls the handler in its place:
// - A Lua function is called as a tail call, so that the handler sees the levels and positions that it would see
//   without it; a traceback that it takes shows "(...tail calls...)" below its own level. Each such xpcall leaves the
//   guard and the upvalue of its handler, 88 bytes, to the collector.
// - A C function without upvalues, as Lua's own libraries' are, runs in the guard's own level, so that a traceback
//   that it takes begins where Lua's own would; such an xpcall leaves the guard, 48 bytes, to the collector.
// - A C function with upvalues of its own, such as a bound function, is called one level further in.
constexpr std::string_view kGuardMaker = R"(
    local stopped = ...
    return function(handler)
        return function(message)
            if stopped() then return message end
            return handler(message)
        end
    end
)";

int Stopped(lua_State* state) {
    lua_pushboolean(state, CallStopped());
    return 1;
}

int GuardInPlace(lua_State* state) {
    if (CallStopped()) return 1;
    return lua_tocfunction(state, lua_upvalueindex(1))(state);
}

int GuardCalling(lua_State* state) {
    if (CallStopped()) return 1;
    lua_pushvalue(state, lua_upvalueindex(1));
    lua_insert(state, 1);
    lua_call(state, lua_gettop(state) - 1, 1);
    return 1;
}

// Answers the guard of the handler in C at index 1.
int GuardInC(lua_State* state) {
    const bool upvalues = lua_getupvalue(state, 1, 1) != nullptr;
    if (upvalues) lua_pop(state, 1);
    lua_pushcclosure(state, upvalues ? GuardCalling : GuardInPlace, 1);
    return 1;
}

// As Lua's own xpcall and its continuation.
int FinishProtectedCall(lua_State* state, int status, lua_KContext extra) {
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_pushboolean(state, 0);
        lua_pushvalue(state, -2);
        return 2;
    }
    return lua_gettop(state) - static_cast<int>(extra);
}

// A message handler that answers the error as it is.
int PassOn(lua_State*) {
    return 1;
}

// Puts the guard of the handler at index 2 in its place. Making it allocates and calls, which Lua's own xpcall does
// not: where there is no room for it, at the memory's ceiling or the C stack's, the handler stays as it is, so that the
// xpcall still runs its function and answers what Lua's own would, rather than fail itself. A call that has been
// stopped meanwhile runs no handler of the script's.
void Guard(lua_State* state) {
    if (lua_iscfunction(state, 2)) {
        lua_pushcfunction(state, GuardInC);
    } else {
        lua_pushvalue(state, lua_upvalueindex(1));
    }
    lua_pushvalue(state, 2);
    if (lua_pcall(state, 1, 1, 0) == LUA_OK) {
        lua_replace(state, 2);
        return;
    }
    lua_pop(state, 1);
    if (!CallStopped()) return;
    lua_pushcfunction(state, PassOn);
    lua_replace(state, 2);
}

// The upvalue is the guard's maker.
int ProtectedCall(lua_State* state) {
    const int arguments = lua_gettop(state);
    luaL_checktype(state, 2, LUA_TFUNCTION);
    Guard(state);
    lua_pushboolean(state, 1);
    lua_pushvalue(state, 1);
    lua_rotate(state, 3, 2);
    const int status = lua_pcallk(state, arguments - 2, LUA_MULTRET, 2, 2, FinishProtectedCall);
    return FinishProtectedCall(state, status, 2);
}

}  // namespace

void GuardMessageHandlers(lua_State* state) {
    if (luaL_loadbufferx(state, kGuardMaker.data(), kGuardMaker.size(), "=message handler", "t") != LUA_OK) {
        lua_error(state);
    }
    lua_pushcfunction(state, Stopped);
    lua_call(state, 1, 1);
    lua_pushcclosure(state, ProtectedCall, 1);
    lua_setglobal(state, "xpcall");
}

}  // namespace tf::lua
