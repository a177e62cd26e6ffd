#include "platform/script/lua_value.h"

#include "platform/script/runtime.h"

namespace tf {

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

void LuaValue::CallOnStack(lua_State* state, int arguments, int results) {
    lua_call(state, arguments, results);
}

}  // namespace tf
