/*
 * Checks and converts values on a Lua stack for bound C++ calls, and builds or walks tables there.
 * A failed check ends in FailType, which throws a ScriptError naming what was expected and what
 * was found. A table is built by PushTable, then a key and a value pushed in that order, then
 * PopIntoTable. The two visitors lend each item to a callback by its stack place, and the callback
 * must leave the stack as high as it found it.
 */
#include "platform/script/stack.h"

#include <algorithm>

#include <fmt/core.h>

#include "platform/script/runtime.h"

namespace tf::lua {
namespace {

// Room for the few values that reading or writing one more level of a table needs.
void ReserveStack(lua_State* state) {
    // Each level of nesting keeps its values on the stack while the next is handled, so every
    // level asks again. Failure here is a Lua error, not a ScriptError.
    luaL_checkstack(state, 8, "tables nested too deeply");
}

std::string Describe(lua_State* state, int index) {
    if (const Boxed* boxed = ToBoxed(state, index)) return (boxed->Alive() ? "" : "a destroyed ") + boxed->type->name;
    // The number itself is shown, so that a range error reads "expected a number from 0 to 10, got
    // 12".
    if (lua_type(state, index) == LUA_TNUMBER) return fmt::format("{}", lua_tonumber(state, index));
    return luaL_typename(state, index);
}

}  // namespace

Type TypeAt(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNONE:
        case LUA_TNIL: return Type::Nil;
        case LUA_TBOOLEAN: return Type::Boolean;
        case LUA_TNUMBER: return Type::Number;
        case LUA_TSTRING: return Type::String;
        case LUA_TTABLE: return Type::Table;
        case LUA_TFUNCTION: return Type::Function;
        default: return Type::Other;
    }
}

int StackSize(lua_State* state) {
    return lua_gettop(state);
}

bool IsInteger(lua_State* state, int index) {
    int64_t value = 0;
    return IsWholeNumber(state, index, value);
}

void FailType(lua_State* state, int index, std::string_view expected) {
    throw ScriptError(fmt::format("expected {}, got {}", expected, Describe(state, index)));
}

void FailInteger(lua_State* state, int index, int64_t least, int64_t most) {
    // 2.5 fails as not whole; 12 against 0 to 10 gets past this line and fails on the range.
    if (!IsInteger(state, index)) FailType(state, index, "a whole number");
    FailType(state, index, fmt::format("a number from {} to {}", least, most));
}

std::string_view CheckString(lua_State* state, int index) {
    size_t size = 0;
    // Lua turns a number into a string in its own stack slot.
    const char* text = lua_tolstring(state, index, &size);
    if (!text) FailType(state, index, "a string");
    return {text, size};
}

int64_t CheckEnum(lua_State* state, int index, Tag tag) {
    const int64_t value = CheckInteger(state, index, INT32_MIN, INT32_MAX);
    const auto& enumerators = Runtime::Of(state).enumerators;
    const auto known = enumerators.find(tag);
    // An enumeration with no recorded values lets any 32-bit whole number through.
    if (known != enumerators.end() && std::ranges::find(known->second, value) == known->second.end()) {
        FailType(state, index, "a value of the enumeration");
    }
    return value;
}

void PushString(lua_State* state, std::string_view value) {
    lua_pushlstring(state, value.data(), value.size());
}

void PushTable(lua_State* state) {
    ReserveStack(state);
    lua_newtable(state);
}

void PopIntoTable(lua_State* state) {
    lua_rawset(state, -3);
}

void VisitList(lua_State* state, int index, const std::function<void(int)>& visit) {
    if (!lua_istable(state, index)) FailType(state, index, "a table");
    ReserveStack(state);
    // Stops at the first nil, so items after a gap are not visited. `index` must count from the
    // bottom, as pushes shift negative ones.
    for (lua_Integer place = 1; lua_rawgeti(state, index, place) != LUA_TNIL; ++place) {
        visit(lua_gettop(state));
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
}

void VisitTable(lua_State* state, int index, const std::function<void(int, int)>& visit) {
    if (!lua_istable(state, index)) FailType(state, index, "a table");
    ReserveStack(state);
    lua_pushnil(state);
    while (lua_next(state, index) != 0) {
        // The visitor gets a copy of the key: reading a number as a string changes it, which would derail lua_next.
        lua_pushvalue(state, -2);
        // The stack now ends in key, value, key copy.
        visit(lua_gettop(state), lua_gettop(state) - 1);
        // Leaves the original key, from which lua_next goes on.
        lua_pop(state, 2);
    }
}

}  // namespace tf::lua
