#include "platform/script/lua_value.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/script/runtime.h"

namespace tf {
namespace {

// Where the function was written, for the log. It runs outside any protected call, so it uses nothing that can fail.
std::string DefinedAt(lua_State* state, const LuaValue& function) {
    if (!lua_checkstack(state, 1)) return "?";
    function.Push(state);
    if (!lua_isfunction(state, -1)) {
        std::string kind = std::string("a callable ") + luaL_typename(state, -1);
        lua_pop(state, 1);
        return kind;
    }
    lua_Debug info{};
    lua_getinfo(state, ">S", &info);
    if (*info.what == 'C') return "in C";
    return std::string("of ") + info.short_src + ":" + std::to_string(info.linedefined);
}

void NoteStopped(lua::Runtime& runtime, const LuaValue& function) {
    const auto found = std::ranges::find(runtime.stoppedFunctions, function.Identity(),
                                         [](const auto& stopped) { return stopped.function.Identity(); });
    if (found != runtime.stoppedFunctions.end() || !runtime.open) return;
    if (runtime.stoppedFunctions.size() == lua::Runtime::kMostStoppedFunctions) {
        runtime.stoppedFunctions.erase(runtime.stoppedFunctions.begin());
    }
    runtime.stoppedFunctions.push_back({function, DefinedAt(runtime.state, function)});
}

// Says so the first time.
bool Refuses(lua::Runtime& runtime, const void* identity) {
    if (runtime.stoppedFunctions.empty()) [[likely]]
        return false;
    const auto found = std::ranges::find(runtime.stoppedFunctions, identity,
                                         [](const auto& stopped) { return stopped.function.Identity(); });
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
    if (!runtime || Refuses(*runtime, reference_->identity)) return false;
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
