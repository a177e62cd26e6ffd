// The inside of a Lua state, shared by the sources of this folder only.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <lauxlib.h>
#include <lua.h>

#include "platform/script/binder.h"
#include "platform/script/lua_state.h"
#include "platform/script/watchdog.h"

namespace tf::lua {

struct Property {
    Overloads get;
    Overloads set;
};

struct ClassInfo {
    Runtime* runtime = nullptr;
    std::string name;  // empty while the class is only known as another's base
    Tag tag = nullptr;
    Inheritance inheritance;
    const ClassInfo* base = nullptr;
    std::vector<const ClassInfo*> derived;
    // References into the registry. In `members` and `statics` a property is a light userdata.
    int metatable = LUA_NOREF;
    int members = LUA_NOREF;
    int table = LUA_NOREF;
    int statics = LUA_NOREF;
    // An object whose methods are called gets a table of its own for them (members.cpp), with this metatable.
    int methodsMetatable = LUA_NOREF;
    std::map<std::pair<Member, std::string>, Overloads> functions;
    std::map<std::pair<Member, std::string>, Property> properties;
};

class Runtime : public CallsInProgress, public std::enable_shared_from_this<Runtime> {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Of(lua_State* state) {
        return static_cast<Runtime&>(**static_cast<CallsInProgress**>(lua_getextraspace(state)));
    }

    // Runs `body` on an empty stack. A Lua error or an exception is logged, and answers false.
    bool Protected(const std::function<void(lua_State*)>& body);

    // What the state's allocations may come to. The collector runs in full before an allocation is refused.
    struct Memory {
        size_t used = 0;
        size_t limit = 0;
    } memory;
    // What one call into the state may take of processor time (watchdog.h).
    std::chrono::nanoseconds callBudget;
    std::shared_ptr<Watchdog> watchdog = WatchCalls();
    lua_State* state = nullptr;
    bool open = true;
    LuaModule module{*this};
    LuaState::Loader loader;
    std::string lastError;
    bool lastCallStopped = false;
    // Whether the latest call failed at the stack's limit (LuaState::LastCallStopped), which its message handler
    // notes in `overflowed`.
    bool lastCallOverflowed = false;
    bool overflowed = false;
    // The functions whose call from C++ was stopped, which LuaValue calls no more, nor any other that would do the
    // same (lua_value.cpp). Each stop costs a fraction of a second or more, so they stay few; a script that makes
    // looping functions of new code each time still keeps only the latest `kMostStoppedFunctions`, and an older one
    // that comes due again costs one more stop.
    static constexpr size_t kMostStoppedFunctions = 64;
    // Closures of one code stopped with this many different sets of upvalues: the code loops whatever they hold,
    // but for the code of the functions among them, which may be another button's action behind one handler.
    static constexpr size_t kStopsOfOneCode = 3;
    // A value as a stopped function held it. It is held in turn, so that no other value takes its address.
    struct HeldValue {
        LuaValue value;
        // For a function of Lua's: its code, as lua_dump writes it, which is what it compiled to, with the name of its
        // source and the line of each instruction, so that two functions written on one line differ. Kept as bytes,
        // so that the memory of a chunk collected meanwhile, which new code may take, never matches. Empty where the
        // value is told by itself alone: any other value, or a function too deep among upvalues.
        std::string code;
        std::vector<HeldValue> upvalues;
    };
    struct StoppedFunction {
        HeldValue function;
        // Where its code begins and ends, which pass most other functions by before a dump is compared.
        int firstLine = 0;
        int lastLine = 0;
        bool whateverItHolds = false;  // its code is refused, with any upvalues but functions (kStopsOfOneCode)
        std::string where;             // "of lua/a.lua:12", where it was written
        bool told = false;             // that it is called no more
    };
    std::vector<StoppedFunction> stoppedFunctions;

    std::deque<ClassInfo> classes;
    std::unordered_map<Tag, ClassInfo*> classOfTag;
    std::map<std::string, Overloads, std::less<>> functions;
    std::unordered_map<Tag, std::vector<int64_t>> enumerators;
    // A weak table of the userdata of watched objects, so that one object is one Lua value.
    int watchedObjects = LUA_NOREF;
};

// Runs C++ code for Lua: an exception becomes a Lua error. Lua's own errors are not std::exceptions and pass through.
template <class Body>
int RaisingLuaErrors(lua_State* state, const std::string& where, Body body) {
    try {
        return body();
    } catch (const std::exception& error) {
        RaiseError(state, where, error);
    }
}

// The __gc and __eq of every bound class.
int CollectBoxed(lua_State* state);
int CompareBoxed(lua_State* state);

}  // namespace tf::lua
