/*
 * Turns bindings into Lua tables and closures. OpenClass finds or makes a class's record with its
 * registry tables, and AddMember files a callable there under its kind and name. What a script
 * calls is a C closure whose upvalue points to the overloads of that name, while a property is a
 * bare pointer in a member table. Lua thus holds raw pointers to the C++ records, which must keep
 * their addresses while the state can reach them.
 */
#include "platform/script/binder.h"

#include "platform/base/text.h"
#include "platform/script/members.h"

namespace tf {
namespace lua {
namespace {

int CallFunction(lua_State* state) {
    return Invoke(state, CalledOverloads(state));
}

// Lua passes the called table first, as in Town.Lamp(40), so it is removed to make 40 argument 1
// again. The check comes before because lua_remove needs a value there.
int CallConstructor(lua_State* state) {
    luaL_checkany(state, 1);
    lua_remove(state, 1);
    return CallFunction(state);
}

int NewTable(lua_State* state) {
    lua_newtable(state);
    return luaL_ref(state, LUA_REGISTRYINDEX);
}

// Pops a value into a table of the registry.
void PopInto(lua_State* state, int table, std::string_view key) {
    lua_rawgeti(state, LUA_REGISTRYINDEX, table);
    PushString(state, key);
    // Turns value, table, key into table, key, value, the order lua_rawset needs. The raw write
    // also passes by the __newindex of a class table.
    lua_rotate(state, -3, -1);
    lua_rawset(state, -3);
    lua_pop(state, 1);
}

// Pushes a metatable that reads and writes through a table of members, and that scripts cannot get at.
void PushMetatable(lua_State* state, int members) {
    const luaL_Reg accessors[] = {{"__index", ReadMember}, {"__newindex", WriteMember}, {nullptr, nullptr}};
    lua_newtable(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, members);
    luaL_setfuncs(state, accessors, 1);
    lua_pushboolean(state, 0);
    lua_setfield(state, -2, "__metatable");
}

// The metatable of an object's own table of methods, which looks up what that table lacks.
int NewMethodsMetatable(lua_State* state, int members) {
    lua_newtable(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, members);
    lua_pushcclosure(state, ReadOwnMember, 1);
    lua_setfield(state, -2, "__index");
    return luaL_ref(state, LUA_REGISTRYINDEX);
}

// Pushes the table at a dotted path from the globals, making what is missing.
void PushNamedTable(lua_State* state, std::string_view path) {
    lua_pushglobaltable(state);
    if (path.empty()) return;
    for (const std::string& step : Split(path, '.')) {
        PushString(state, step);
        // A value here that is not a table is replaced by a new table. The raw read keeps the
        // __index of a class table out of the search.
        if (lua_rawget(state, -2) != LUA_TTABLE) {
            lua_pop(state, 1);
            lua_newtable(state);
            PushString(state, step);
            lua_pushvalue(state, -2);
            lua_rawset(state, -4);
        }
        lua_remove(state, -2);
    }
}

// Each addition sets `only` anew and notifies all the callables again, because a second one
// changes the answer for the first: with one, `only` points to it; with two, it is null.
void AddCallable(Overloads& overloads, Callable callable) {
    overloads.callables.push_back(std::move(callable));
    const bool overloaded = overloads.callables.size() > 1;
    overloads.only = overloaded ? nullptr : overloads.callables.front().function.get();
    for (const Callable& each : overloads.callables) {
        if (each.note) each.note(each.function.get(), overloaded);
    }
}

void PushFunction(lua_State* state, Overloads& overloads, lua_CFunction entry = CallFunction) {
    lua_pushlightuserdata(state, &overloads);
    lua_pushcclosure(state, entry, 1);
}

// Makes the record at the first mention of a tag, be it as a class or as a base, so a base bound
// later already has the tables its derived classes link to. It stays unnamed until OpenClass.
ClassInfo& ClassOf(Runtime& runtime, Tag tag) {
    ClassInfo*& type = runtime.classOfTag[tag];
    if (type) return *type;
    lua_State* state = runtime.state;
    type = &runtime.classes.emplace_back(ClassInfo{.runtime = &runtime, .tag = tag});
    type->members = NewTable(state);
    type->methodsMetatable = NewMethodsMetatable(state, type->members);
    const luaL_Reg lifetime[] = {{"__gc", CollectBoxed}, {"__eq", CompareBoxed}, {nullptr, nullptr}};
    PushMetatable(state, type->members);
    luaL_setfuncs(state, lifetime, 0);
    type->metatable = luaL_ref(state, LUA_REGISTRYINDEX);
    return *type;
}

ClassInfo& TableNamed(Runtime& runtime, std::string_view name) {
    for (ClassInfo& type : runtime.classes) {
        if (type.name == name) return type;
    }
    return runtime.classes.emplace_back(ClassInfo{.runtime = &runtime});
}

// Chains the member tables instead of copying them, so that members bound to the base afterwards
// are reachable too.
void Inherit(ClassInfo& type, Inheritance inheritance) {
    ClassInfo& base = ClassOf(*type.runtime, inheritance.base);
    type.inheritance = inheritance;
    type.base = &base;
    base.derived.push_back(&type);

    lua_State* state = type.runtime->state;
    lua_rawgeti(state, LUA_REGISTRYINDEX, type.members);
    lua_newtable(state);
    lua_rawgeti(state, LUA_REGISTRYINDEX, base.members);
    lua_setfield(state, -2, "__index");
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
}

Overloads& OpenProperty(ClassInfo& type, bool isStatic, bool isSetter, std::string_view name) {
    // Getter and setter share a key, so Property("tint", get, set) fills both halves of one entry.
    // Static ones have a key of their own and may reuse the name.
    Property& property = type.properties[{isStatic ? Member::StaticGetter : Member::Getter, std::string(name)}];
    lua_pushlightuserdata(type.runtime->state, &property);
    PopInto(type.runtime->state, isStatic ? type.statics : type.members, name);
    return isSetter ? property.set : property.get;
}

Overloads& OpenFunction(ClassInfo& type, Member kind, std::string_view name, lua_CFunction entry) {
    lua_State* state = type.runtime->state;
    Overloads& overloads = type.functions[{kind, std::string(name)}];
    if (kind == Member::Constructor) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, type.table);
        // The C call ignores the __metatable field that keeps scripts out.
        lua_getmetatable(state, -1);
        PushFunction(state, overloads, CallConstructor);
        lua_setfield(state, -2, "__call");
        lua_pop(state, 2);
        return overloads;
    }
    PushFunction(state, overloads, entry);
    // Operators go into the metatable itself, where a bound "__eq" replaces the CompareBoxed that
    // ClassOf put there.
    PopInto(state, kind == Member::Method ? type.members : kind == Member::Static ? type.table : type.metatable, name);
    return overloads;
}

}  // namespace

ClassInfo& OpenClass(Runtime& runtime, std::string_view name, Tag tag, Inheritance inheritance) {
    ClassInfo& type = tag ? ClassOf(runtime, tag) : TableNamed(runtime, name);
    // Having a name marks a class as opened: opening it again returns the same record, and the
    // `inheritance` given then is ignored.
    if (!type.name.empty()) return type;
    type.name = name;
    if (inheritance.base) Inherit(type, inheritance);

    lua_State* state = runtime.state;
    type.statics = NewTable(state);
    PushNamedTable(state, name);
    PushMetatable(state, type.statics);
    lua_setmetatable(state, -2);
    type.table = luaL_ref(state, LUA_REGISTRYINDEX);
    if (tag) {
        PushString(state, name);
        PopInto(state, type.metatable, "__name");
    }
    return type;
}

void AddMember(ClassInfo& type, Member kind, std::string_view name, Callable callable) {
    const bool isStatic = kind == Member::StaticGetter || kind == Member::StaticSetter;
    const bool isSetter = kind == Member::Setter || kind == Member::StaticSetter;
    const bool isProperty = isStatic || isSetter || kind == Member::Getter;
    Overloads& overloads =
        isProperty ? OpenProperty(type, isStatic, isSetter, name) : OpenFunction(type, kind, name, callable.entry);
    overloads.name = type.name + '.' + std::string(name);
    AddCallable(overloads, std::move(callable));
}

}  // namespace lua

void LuaModule::AddFunction(std::string_view name, lua::Callable callable) {
    lua::Overloads& overloads = runtime_.functions[std::string(name)];
    overloads.name = name;
    lua::AddCallable(overloads, std::move(callable));

    lua_State* state = runtime_.state;
    const size_t dot = name.rfind('.');
    lua::PushNamedTable(state, dot == std::string_view::npos ? "" : name.substr(0, dot));
    // "Town.Light" has its dot at 4 and gives "Light". Without a dot, npos + 1 wraps to 0 and the
    // whole name is the key.
    lua::PushString(state, name.substr(dot + 1));
    lua::PushFunction(state, overloads, overloads.callables.back().entry);
    lua::PopIntoTable(state);
    lua_pop(state, 1);
}

// The value goes both into the table that scripts read and into the list kept under the type's
// tag.
void LuaModule::AddEnumerator(std::string_view table, lua::Tag tag, std::string_view name, int64_t value) {
    runtime_.enumerators[tag].push_back(value);
    lua_State* state = runtime_.state;
    lua::PushNamedTable(state, table);
    lua::PushString(state, name);
    lua::PushInteger(state, value);
    lua::PopIntoTable(state);
    lua_pop(state, 1);
}

}  // namespace tf
