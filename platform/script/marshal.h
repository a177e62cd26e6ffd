// How C++ values cross to Lua and back. Every reading is checked, and a wrong value is a Lua error.
//
//   numbers, bool, strings, enumerations   as themselves; 64-bit integers are exact
//   vector, array; map, unordered_map      as plain tables, copied
//   optional<T>                            T or nil; the way to write an optional parameter
//   pair, tuple (results only)             several results; the way to write out-parameters
//   function<>, LuaValue                   a Lua function, any Lua value; nil is the empty one
//   T* and T& of a tf::Object, Handle<T>   watched: an error to use once destroyed, when IsNull(x) is true
//   shared_ptr<T>, weak_ptr<T>             shared with the script, or watched
//   any other class                        a copy that the script owns
//
// A T* or T& parameter refuses nil. Handle<T>, shared_ptr<T> and optional<T*> take it, so the callee must test.
// Specialise tf::Marshal for a type that crosses in a way of its own.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/math.h"
#include "platform/script/lua_value.h"
#include "platform/script/stack.h"

namespace tf {

// Is tells overloads apart, Get reads an argument and Push leaves one value on the stack.
template <class T>
struct Marshal {
    static_assert(std::is_class_v<T>, "this type cannot cross to Lua");

    static bool Is(lua_State* state, int index) { return lua::IsObject(state, index, lua::TagOf<T>()); }
    static T& Get(lua_State* state, int index) {
        return *static_cast<T*>(lua::CheckObject(state, index, lua::TagOf<T>()));
    }
    static void Push(lua_State* state, const T& value) {
        if constexpr (std::derived_from<T, Object>) {
            lua::PushWatched(state, const_cast<T*>(&value));
        } else {
            lua::PushShared(state, std::make_shared<T>(value));
        }
    }
};

namespace lua {

template <class T>
concept Enumeration = std::is_enum_v<T>;
template <class T>
concept Text = std::same_as<T, std::string> || std::same_as<T, std::string_view>;
template <class T>
concept Mapping = std::is_object_v<typename T::mapped_type>;
template <class T>
concept MathValue = std::same_as<T, Vec2> || std::same_as<T, Vec3> || std::same_as<T, Color>;

template <class T>
using MarshalOf = Marshal<std::decay_t<const T>>;

template <class T>
void Push(lua_State* state, const T& value) {
    MarshalOf<T>::Push(state, value);
}

inline bool IsNil(lua_State* state, int index) {
    return TypeAt(state, index) == Type::Nil;
}

template <Type kType>
struct OfType {
    static bool Is(lua_State* state, int index) { return TypeAt(state, index) == kType; }
};

template <class T>
struct NilOr {
    static bool Is(lua_State* state, int index) { return IsNil(state, index) || MarshalOf<T>::Is(state, index); }
};

template <class List>
struct AsList : OfType<Type::Table> {
    static void Push(lua_State* state, const List& items) {
        PushTable(state);
        int64_t place = 0;
        for (const typename List::value_type& item : items) {
            PushInteger(state, ++place);
            lua::Push(state, item);
            PopIntoTable(state);
        }
    }
};

// Either vector is taken for the other, and a text such as "#ff8800" for a colour.
template <class T>
struct AsMathValue {
    static bool Is(lua_State* state, int index);
    static T Get(lua_State* state, int index);
    static void Push(lua_State* state, const T& value);
};

// A LuaValue as a typed function. A call that fails answers Result().
template <class Result, class... Args>
struct Callback {
    Result operator()(Args... args) const {
        if constexpr (std::is_void_v<Result>) {
            function.Call(args...);
        } else {
            return function.CallFor<Result>(args...).value_or(Result());
        }
    }

    LuaValue function;
};

}  // namespace lua

template <>
struct Marshal<bool> : lua::OfType<lua::Type::Boolean> {
    static bool Get(lua_State* state, int index) { return lua::CheckBoolean(state, index); }
    static void Push(lua_State* state, bool value) { lua::PushBoolean(state, value); }
};

template <std::integral T>
struct Marshal<T> {
    static bool Is(lua_State* state, int index) { return lua::IsInteger(state, index); }
    static T Get(lua_State* state, int index) {
        // A 64-bit unsigned number crosses as the signed one with the same bits, as Lua's own library has it.
        using Limits = std::numeric_limits<std::conditional_t<sizeof(T) == sizeof(int64_t), int64_t, T>>;
        return static_cast<T>(lua::CheckInteger(state, index, Limits::min(), Limits::max()));
    }
    static void Push(lua_State* state, T value) { lua::PushInteger(state, static_cast<int64_t>(value)); }
};

template <std::floating_point T>
struct Marshal<T> : lua::OfType<lua::Type::Number> {
    static T Get(lua_State* state, int index) {
        return static_cast<T>(lua::CheckNumber(state, index, std::numeric_limits<T>::max()));
    }
    static void Push(lua_State* state, T value) { lua::PushNumber(state, value); }
};

template <lua::Enumeration E>
struct Marshal<E> {
    static bool Is(lua_State* state, int index) { return lua::IsInteger(state, index); }
    static E Get(lua_State* state, int index) { return static_cast<E>(lua::CheckEnum(state, index, lua::TagOf<E>())); }
    static void Push(lua_State* state, E value) { lua::PushInteger(state, static_cast<int64_t>(value)); }
};

template <lua::Text T>
struct Marshal<T> : lua::OfType<lua::Type::String> {
    static T Get(lua_State* state, int index) { return T(lua::CheckString(state, index)); }
    static void Push(lua_State* state, std::string_view value) { lua::PushString(state, value); }
};

template <>
struct Marshal<const char*> {
    static void Push(lua_State* state, const char* value) { lua::PushString(state, value); }
};

template <>
struct Marshal<std::nullptr_t> {
    static void Push(lua_State* state, std::nullptr_t) { lua::PushNil(state); }
};

template <class T>
struct Marshal<T*> {
    static bool Is(lua_State* state, int index) { return lua::MarshalOf<T>::Is(state, index); }
    static T* Get(lua_State* state, int index) { return &lua::MarshalOf<T>::Get(state, index); }
    static void Push(lua_State* state, const T* value) {
        static_assert(std::derived_from<T, Object>, "a script could outlive this pointer: give it a smart one");
        lua::PushWatched(state, const_cast<std::remove_const_t<T>*>(value));
    }
};

template <class T>
struct Marshal<Handle<T>> : lua::NilOr<T> {
    static Handle<T> Get(lua_State* state, int index) {
        return lua::IsNil(state, index) ? nullptr : Marshal<T*>::Get(state, index);
    }
    static void Push(lua_State* state, const Handle<T>& value) { Marshal<T*>::Push(state, value); }
};

template <class T>
struct Marshal<std::shared_ptr<T>> : lua::NilOr<T> {
    static std::shared_ptr<T> Get(lua_State* state, int index) {
        if (lua::IsNil(state, index)) return nullptr;
        return std::static_pointer_cast<T>(lua::CheckShared(state, index, lua::TagOf<T>()));
    }
    static void Push(lua_State* state, const std::shared_ptr<T>& value) { lua::PushShared(state, value); }
};

template <class T>
struct Marshal<std::weak_ptr<T>> : Marshal<std::shared_ptr<T>> {
    static void Push(lua_State* state, const std::weak_ptr<T>& value) { lua::PushShared(state, value.lock(), true); }
};

template <class T>
struct Marshal<std::optional<T>> : lua::NilOr<T> {
    static std::optional<T> Get(lua_State* state, int index) {
        if (lua::IsNil(state, index)) return std::nullopt;
        return Marshal<T>::Get(state, index);
    }
    static void Push(lua_State* state, const std::optional<T>& value) {
        value ? lua::Push(state, *value) : lua::PushNil(state);
    }
};

template <class T>
struct Marshal<std::vector<T>> : lua::AsList<std::vector<T>> {
    static std::vector<T> Get(lua_State* state, int index) {
        std::vector<T> items;
        lua::VisitList(state, index, [&](int item) { items.push_back(Marshal<T>::Get(state, item)); });
        return items;
    }
};

template <class T>
struct Marshal<std::deque<T>> : lua::AsList<std::deque<T>> {
    static std::deque<T> Get(lua_State* state, int index) {
        std::deque<T> items;
        lua::VisitList(state, index, [&](int item) { items.push_back(Marshal<T>::Get(state, item)); });
        return items;
    }
};

template <class T, size_t kSize>
struct Marshal<std::array<T, kSize>> : lua::AsList<std::array<T, kSize>> {};

template <lua::Mapping Map>
struct Marshal<Map> : lua::OfType<lua::Type::Table> {
    static Map Get(lua_State* state, int index) {
        Map map;
        lua::VisitTable(state, index, [&](int key, int value) {
            map.emplace(Marshal<typename Map::key_type>::Get(state, key),
                        Marshal<typename Map::mapped_type>::Get(state, value));
        });
        return map;
    }
    static void Push(lua_State* state, const Map& map) {
        lua::PushTable(state);
        for (const auto& [key, value] : map) {
            lua::Push(state, key);
            lua::Push(state, value);
            lua::PopIntoTable(state);
        }
    }
};

template <>
struct Marshal<LuaValue> {
    static bool Is(lua_State*, int) { return true; }
    static LuaValue Get(lua_State* state, int index) { return {state, index}; }
    static void Push(lua_State* state, const LuaValue& value) { value.Push(state); }
};

template <class Result, class... Args>
struct Marshal<std::function<Result(Args...)>> {
    using Callback = lua::Callback<Result, Args...>;

    static bool Is(lua_State* state, int index) {
        return lua::IsNil(state, index) || lua::TypeAt(state, index) == lua::Type::Function;
    }
    static std::function<Result(Args...)> Get(lua_State* state, int index) {
        if (!Is(state, index)) lua::FailType(state, index, "a function");
        if (lua::IsNil(state, index)) return nullptr;
        return Callback{LuaValue(state, index)};
    }
    // Only a function that came from a script goes back to it; any other reads as nil.
    static void Push(lua_State* state, const std::function<Result(Args...)>& value) {
        const Callback* callback = value.template target<Callback>();
        callback ? callback->function.Push(state) : lua::PushNil(state);
    }
};

template <lua::MathValue T>
struct Marshal<T> : lua::AsMathValue<T> {};

template <class... Args>
bool LuaValue::Call(const Args&... args) const {
    return Calling([&](lua_State* state) {
        (lua::Push(state, args), ...);
        CallOnStack(state, sizeof...(Args), 0);
    });
}

template <class Result, class... Args>
std::optional<Result> LuaValue::CallFor(const Args&... args) const {
    std::optional<Result> result;
    Calling([&](lua_State* state) {
        (lua::Push(state, args), ...);
        CallOnStack(state, sizeof...(Args), 1);
        result.emplace(Marshal<Result>::Get(state, 1));
    });
    return result;
}

template <class T>
std::optional<T> LuaValue::As() const {
    std::optional<T> result;
    With([&](lua_State* state) {
        if (Marshal<T>::Is(state, 1)) result.emplace(Marshal<T>::Get(state, 1));
    });
    return result;
}

}  // namespace tf
