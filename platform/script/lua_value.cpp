#include "platform/script/lua_value.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/log.h"
#include "platform/script/runtime.h"

namespace tf {
namespace {

using StoppedFunctions = std::vector<lua::Runtime::StoppedFunction>;

int AppendCode(lua_State*, const void* bytes, size_t size, void* code) {
    static_cast<std::string*>(code)->append(static_cast<const char*>(bytes), size);
    return 0;
}

struct ComparedCode {
    std::string_view code;
    size_t at = 0;
};

// Writes no more after the first byte that differs, though lua_dump still walks the rest of the function.
int CompareCode(lua_State*, const void* bytes, size_t size, void* data) {
    ComparedCode& compared = *static_cast<ComparedCode*>(data);
    if (compared.code.substr(compared.at, size) != std::string_view(static_cast<const char*>(bytes), size)) return 1;
    compared.at += size;
    return 0;
}

// Whether the Lua function on top of the stack is of `code`. lua_dump allocates nothing and raises no error.
bool IsOfCode(lua_State* state, std::string_view code) {
    ComparedCode compared{code};
    return lua_dump(state, &CompareCode, &compared, 0) == 0 && compared.at == code.size();
}

bool IsLuaFunction(lua_State* state, int index) {
    return lua_isfunction(state, index) && !lua_iscfunction(state, index);
}

// How deep among upvalues that are functions a stopped function's are told by their code, so that a closure made
// anew that holds another made anew is told as the one that was stopped, and how many of them at most: past either,
// by themselves. A module's functions often hold each other, and each of them would be compared at each call.
constexpr int kUpvalueDepth = 3;
constexpr int kMostFunctionsByCode = 16;
// What FindStopped and StoppedOf take of the stack at most.
constexpr int kStackForUpvalues = 2 * kUpvalueDepth + 4;

// Numbers by their kind and bits, since some that compare equal lead a function elsewhere: 1 and 1.0 (math.type,
// tostring), 0.0 and -0.0 (1 / n). A NaN, which equals nothing, is the same as itself.
static_assert(sizeof(lua_Number) == sizeof(uint64_t));
bool SameValue(lua_State* state, int one, int other) {
    if (lua_type(state, one) != LUA_TNUMBER || lua_type(state, other) != LUA_TNUMBER) {
        return lua_rawequal(state, one, other);
    }
    if (lua_isinteger(state, one) != lua_isinteger(state, other)) return false;
    if (lua_isinteger(state, one)) return lua_tointeger(state, one) == lua_tointeger(state, other);
    return std::bit_cast<uint64_t>(lua_tonumber(state, one)) == std::bit_cast<uint64_t>(lua_tonumber(state, other));
}

// Whether the value on top of the stack would do what `held` did when called: it is the same value, or a function of
// the same code whose upvalues hold, each, what would in turn. Strings compare by value, numbers by their bits, all
// else by identity. With `whateverItHolds`, only the upvalues that are functions told by their code count, and they
// compare by their code alone. It allocates nothing.
bool WouldDoTheSame(lua_State* state, const lua::Runtime::HeldValue& held, bool whateverItHolds) {
    held.value.Push(state);
    const bool same = SameValue(state, -1, -2);
    lua_pop(state, 1);
    if (same) return true;
    if (held.code.empty() || !IsLuaFunction(state, -1) || !IsOfCode(state, held.code)) return false;
    for (size_t n = 0; n < held.upvalues.size(); ++n) {
        if (whateverItHolds && held.upvalues[n].code.empty()) continue;
        if (!lua_getupvalue(state, -1, static_cast<int>(n) + 1)) return false;
        const bool alike = WouldDoTheSame(state, held.upvalues[n], whateverItHolds);
        lua_pop(state, 1);
        if (!alike) return false;
    }
    return true;
}

// The value on top of the stack, with the code of a function and what its upvalues hold. `functions` counts down
// those told by their code.
lua::Runtime::HeldValue Held(lua_State* state, int depth, int& functions) {
    lua::Runtime::HeldValue held{.value = LuaValue(state, -1)};
    if (depth == kUpvalueDepth || functions == 0 || !IsLuaFunction(state, -1)) return held;
    --functions;
    lua_dump(state, &AppendCode, &held.code, 0);
    for (int n = 1; lua_getupvalue(state, -1, n); ++n) {
        held.upvalues.push_back(Held(state, depth + 1, functions));
        lua_pop(state, 1);
    }
    return held;
}

// Whether the two are functions of the same code whose upvalues that are functions told by their code are so in turn:
// what `whateverItHolds` looks at.
bool OfTheSameCode(const lua::Runtime::HeldValue& one, const lua::Runtime::HeldValue& other) {
    if (one.code.empty() || one.code != other.code || one.upvalues.size() != other.upvalues.size()) return false;
    for (size_t n = 0; n < one.upvalues.size(); ++n) {
        const auto& mine = one.upvalues[n];
        const auto& theirs = other.upvalues[n];
        if ((!mine.code.empty() || !theirs.code.empty()) && !OfTheSameCode(mine, theirs)) return false;
    }
    return true;
}

// Held, with the function on top of the stack, and the place for it as a light userdata below. Each value held takes a
// reference, which a state at its ceiling of memory may have no room for.
int HoldFunction(lua_State* state) {
    int functions = kMostFunctionsByCode;
    *static_cast<lua::Runtime::HeldValue*>(lua_touserdata(state, 1)) = Held(state, 0, functions);
    return 0;
}

// The stopped function that `function` would do the same as. It runs outside any protected call, so it uses nothing
// that can fail.
StoppedFunctions::iterator FindStopped(lua::Runtime& runtime, const LuaValue& function) {
    StoppedFunctions& stopped = runtime.stoppedFunctions;
    lua_State* state = runtime.state;
    if (!lua_checkstack(state, kStackForUpvalues)) return stopped.end();
    function.Push(state);
    const bool isLua = IsLuaFunction(state, -1);
    lua_Debug info{};
    if (isLua) {
        lua_pushvalue(state, -1);
        lua_getinfo(state, ">S", &info);
    }
    const auto found = std::ranges::find_if(stopped, [&](const lua::Runtime::StoppedFunction& one) {
        if (isLua && (one.firstLine != info.linedefined || one.lastLine != info.lastlinedefined)) return false;
        return WouldDoTheSame(state, one.function, one.whateverItHolds);
    });
    lua_pop(state, 1);
    return found;
}

// What tells the function apart, and where it was written, for the log.
lua::Runtime::StoppedFunction StoppedOf(lua_State* state, const LuaValue& function) {
    lua::Runtime::StoppedFunction stopped;
    stopped.function.value = function;
    if (!lua_checkstack(state, kStackForUpvalues)) return {.function = stopped.function, .where = "?"};
    // Outside a protected call, Lua's error "not enough memory" would end the process: then the function is told by
    // itself alone.
    lua_pushcfunction(state, &HoldFunction);
    lua_pushlightuserdata(state, &stopped.function);
    function.Push(state);
    if (lua_pcall(state, 2, 0, 0) != LUA_OK) {
        lua_pop(state, 1);
        stopped.function = {.value = function};
    }
    function.Push(state);
    if (!lua_isfunction(state, -1)) {
        stopped.where = std::string("a callable ") + luaL_typename(state, -1);
    } else if (lua_iscfunction(state, -1)) {
        stopped.where = "in C";
    } else {
        lua_Debug info{};
        lua_pushvalue(state, -1);
        lua_getinfo(state, ">S", &info);
        stopped.firstLine = info.linedefined;
        stopped.lastLine = info.lastlinedefined;
        stopped.where = std::string("of ") + info.short_src + ":" + std::to_string(info.linedefined);
    }
    lua_pop(state, 1);
    return stopped;
}

void NoteStopped(lua::Runtime& runtime, const LuaValue& function) {
    if (!runtime.open || FindStopped(runtime, function) != runtime.stoppedFunctions.end()) return;
    StoppedFunctions& stopped = runtime.stoppedFunctions;
    lua::Runtime::StoppedFunction noted = StoppedOf(runtime.state, function);
    if (!noted.function.code.empty()) {
        const auto ofTheSameCode = [&](const auto& one) { return OfTheSameCode(one.function, noted.function); };
        if (static_cast<size_t>(std::ranges::count_if(stopped, ofTheSameCode)) + 1 >= lua::Runtime::kStopsOfOneCode) {
            std::erase_if(stopped, ofTheSameCode);
            noted.whateverItHolds = true;
        }
    }
    if (stopped.size() == lua::Runtime::kMostStoppedFunctions) stopped.erase(stopped.begin());
    stopped.push_back(std::move(noted));
}

// Says so the first time.
bool Refuses(lua::Runtime& runtime, const LuaValue& function) {
    if (runtime.stoppedFunctions.empty()) [[likely]]
        return false;
    const auto found = FindStopped(runtime, function);
    if (found == runtime.stoppedFunctions.end()) return false;
    if (!std::exchange(found->told, true)) {
        LogError("the scripts' function " + found->where + " was stopped, and is called no more");
    }
    return true;
}

}  // namespace

struct LuaValue::Reference {
    Reference(lua_State* state, int index)
        : runtime(lua::Runtime::Of(state).weak_from_this()),
          identity(lua_topointer(state, index)),
          isFunction(lua_isfunction(state, index)) {
        lua_pushvalue(state, index);
        key = luaL_ref(state, LUA_REGISTRYINDEX);
    }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    ~Reference() {
        const auto live = OpenRuntime();
        if (live && lua_checkstack(live->state, 2)) luaL_unref(live->state, LUA_REGISTRYINDEX, key);
    }

    std::shared_ptr<lua::Runtime> OpenRuntime() const {
        std::shared_ptr<lua::Runtime> live = runtime.lock();
        return live && live->open ? live : nullptr;
    }

    std::weak_ptr<lua::Runtime> runtime;
    const void* identity;
    bool isFunction;
    int key = LUA_NOREF;
};

LuaValue::LuaValue(lua_State* state, int index) {
    if (!lua_isnoneornil(state, index)) reference_ = std::make_shared<Reference>(state, index);
}

bool LuaValue::IsNil() const {
    return !reference_ || !reference_->OpenRuntime();
}

bool LuaValue::IsFunction() const {
    return !IsNil() && reference_->isFunction;
}

std::string LuaValue::ToString() const {
    std::string text = "nil";
    With([&](lua_State* state) {
        luaL_tolstring(state, 1, nullptr);
        text = lua::CheckString(state, 2);
    });
    return text;
}

LuaValue LuaValue::operator[](std::string_view key) const {
    LuaValue member;
    With([&](lua_State* state) {
        lua::PushString(state, key);
        lua_gettable(state, 1);
        member = LuaValue(state, 2);
    });
    return member;
}

const void* LuaValue::Identity() const {
    return reference_ ? reference_->identity : nullptr;
}

void LuaValue::Push(lua_State* state) const {
    if (reference_ && reference_->OpenRuntime().get() == &lua::Runtime::Of(state)) {
        lua_rawgeti(state, LUA_REGISTRYINDEX, reference_->key);
    } else {
        lua_pushnil(state);
    }
}

bool LuaValue::With(const std::function<void(lua_State*)>& use) const {
    // The script may drop this value's holder, or close the state.
    const LuaValue self = *this;
    const auto runtime = reference_ ? reference_->OpenRuntime() : nullptr;
    return runtime && runtime->Protected([&](lua_State* state) {
        self.Push(state);
        use(state);
    });
}

bool LuaValue::Calling(const std::function<void(lua_State*)>& use) const {
    const LuaValue self = *this;
    const auto runtime = reference_ ? reference_->OpenRuntime() : nullptr;
    if (!runtime || Refuses(*runtime, self)) return false;
    // The stop of a call back from C++ inside another is that of the outermost call, which it ends with whatever runs
    // then: the time may have gone anywhere in the outermost call, and a call back made after the stop runs nothing.
    // Only the outermost is to blame for it. A recursion fills the stack in the call that it ends, nested or not.
    const bool outermost = !lua::CallInProgress();
    const bool called = runtime->Protected([&](lua_State* state) {
        self.Push(state);
        use(state);
    });
    if (runtime->lastCallOverflowed || (outermost && runtime->lastCallStopped)) NoteStopped(*runtime, self);
    return called;
}

void LuaValue::CallOnStack(lua_State* state, int arguments, int results) {
    lua_call(state, arguments, results);
}

}  // namespace tf
