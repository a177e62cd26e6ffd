#include "platform/script/members.h"

namespace tf::lua {
namespace {

// The key under which an object's table of methods holds the object. Scripts cannot make a light userdata.
const char kObjectKey = 0;

const Callable& Choose(lua_State* state, const Overloads& overloads) {
    for (const Callable& callable : overloads.callables) {
        if (callable.accepts(state)) return callable;
    }
    throw ScriptError(overloads.callables.empty() ? "cannot be used so" : "no overload takes these arguments");
}

// Looks the key up among the members in the upvalue, leaving the answer on the stack unless it is a property.
const Property* FindProperty(lua_State* state) {
    lua_pushvalue(state, 2);
    if (lua_gettable(state, lua_upvalueindex(1)) != LUA_TLIGHTUSERDATA) return nullptr;
    const auto* property = static_cast<const Property*>(lua_touserdata(state, -1));
    lua_pop(state, 1);
    return property;
}

// Drops the key, and for a static the table too, so that what is left are an accessor's arguments.
int Access(lua_State* state, const Overloads& accessor) {
    lua_remove(state, 2);
    if (lua_istable(state, 1)) lua_remove(state, 1);
    return Invoke(state, accessor);
}

// Puts the method at `method` into the table at `table` under the key at 2.
void Remember(lua_State* state, int table, int method) {
    lua_pushvalue(state, 2);
    lua_pushvalue(state, method);
    lua_rawset(state, table);
}

// A table of methods that holds the method at `method` and, under kObjectKey, the object at 1.
void PushOwnMethods(lua_State* state, const ClassInfo& type, int method) {
    lua_createtable(state, 0, 4);
    Remember(state, lua_gettop(state), method);
    lua_pushvalue(state, 1);
    lua_rawsetp(state, -2, &kObjectKey);
    lua_rawgeti(state, LUA_REGISTRYINDEX, type.methodsMetatable);
    lua_setmetatable(state, -2);
}

// Replaces the table on top with a copy of the metatable of the object at 1 whose __index is that table.
void PushOwnMetatable(lua_State* state) {
    const int methods = lua_gettop(state);
    lua_getmetatable(state, 1);
    int entries = 0;
    for (lua_pushnil(state); lua_next(state, methods + 1) != 0; lua_pop(state, 1)) ++entries;
    lua_createtable(state, 0, entries);
    lua_pushvalue(state, methods);
    lua_setfield(state, -2, "__index");
    for (lua_pushnil(state); lua_next(state, methods + 1) != 0;) {
        lua_pushvalue(state, -2);
        lua_insert(state, -2);
        lua_rawset(state, -4);
    }
    // The copy wrote the class's __index over the one put in first, in the same place.
    lua_pushvalue(state, methods);
    lua_setfield(state, -2, "__index");
    lua_replace(state, methods);
    lua_pop(state, 1);
}

// Gives the object at 1 a metatable of its own: a copy of the class's, whose __index is a table of the methods found
// so far, the method on top the first of them. Lua then finds them without calling out of the interpreter. Methods
// and properties bound later are still found, through the table's own metatable; operators are copied now, so the
// classes are bound before scripts run.
//
// Every call looks up __index in the one table and the method in the other. Each goes in first, into a table that
// has room for what follows, so that it sits where its hash points: Lua moves a key from there only when the table
// grows. Each lookup then ends at the first place it tries, whatever the seed of the hashes.
void GiveOwnMethods(lua_State* state, const ClassInfo& type) {
    PushOwnMethods(state, type, lua_gettop(state));
    PushOwnMetatable(state);
    lua_setmetatable(state, 1);
}

}  // namespace

void RaiseError(lua_State* state, const std::string& where, const std::exception& error) {
    luaL_error(state, "%s%s%s", where.c_str(), where.empty() ? "" : ": ", error.what());
    __builtin_unreachable();  // luaL_error raises
}

void RefuseWhileClosing(lua_State* state, const Overloads& overloads) {
    luaL_error(state, "%s: the scripts are closing", overloads.name.c_str());
    __builtin_unreachable();  // luaL_error raises
}

int Invoke(lua_State* state, const Overloads& overloads) {
    if (Calls(state).closing) [[unlikely]]
        RefuseWhileClosing(state, overloads);
    std::vector<std::shared_ptr<void>>& pinned = Runtime::Of(state).pinned;
    const size_t pins = pinned.size();
    try {
        const Callable& callable =
            overloads.callables.size() == 1 ? overloads.callables.front() : Choose(state, overloads);
        const int results = callable.call(state, callable.function.get());
        if (pinned.size() > pins) pinned.resize(pins);
        return results;
    } catch (const std::exception& error) {
        RaiseError(state, overloads.name, error);
    }
}

int ReadMember(lua_State* state) {
    if (const Property* property = FindProperty(state)) return Access(state, property->get);
    const Boxed* boxed = ToBoxed(state, 1);
    if (boxed && lua_type(state, -1) == LUA_TFUNCTION) GiveOwnMethods(state, *boxed->type);
    return 1;
}

int ReadOwnMember(lua_State* state) {
    // A script can take this function from the stack of a read that failed, and call it with anything.
    luaL_checktype(state, 1, LUA_TTABLE);
    const Property* property = FindProperty(state);
    if (!property) {
        if (lua_type(state, -1) == LUA_TFUNCTION) Remember(state, 1, lua_gettop(state));
        return 1;
    }
    if (lua_rawgetp(state, 1, &kObjectKey) != LUA_TUSERDATA) return luaL_error(state, "not an object's methods");
    lua_replace(state, 1);
    return Access(state, property->get);
}

int WriteMember(lua_State* state) {
    const Property* property = FindProperty(state);
    if (!property || property->set.callables.empty()) {
        return luaL_error(state, "there is no member '%s' that can be set", luaL_tolstring(state, 2, nullptr));
    }
    return Access(state, property->set);
}

}  // namespace tf::lua
