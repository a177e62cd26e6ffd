// Makes C++ classes, enumerations and functions visible to scripts, one line for each member:
//
//     void BindLamp(tf::LuaModule& lua) {
//         lua.Class<Lamp, tf::Component>("Town.Lamp")
//             .Static("Find", &Lamp::Find)                                  // Town.Lamp.Find("porch")
//             .Method("Light", &Lamp::Light)                                // lamp:Light(true)
//             .Method("Light", [](Lamp& lamp) { lamp.Light(true); })        // a name used again is an overload
//             .Field("watts", &Lamp::watts)                                 // lamp.watts = 40
//             .Property("tint", &Lamp::Tint, &Lamp::SetTint)
//             .Event("burntOut", &Lamp::burntOut);                          // lamp.burntOut:Add(f), :Remove(f)
//     }
//
// marshal.h tells how values cross. Classes may be bound in any order, and a class may be opened again.
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "platform/base/enum_names.h"
#include "platform/base/event.h"
#include "platform/script/callable.h"

namespace tf {
namespace lua {

class Runtime;

enum class Member { Method, Static, Constructor, Operator, Getter, Setter, StaticGetter, StaticSetter };

struct Inheritance {
    Tag base = nullptr;
    void* (*toBase)(void*) = nullptr;
    void* (*fromBase)(void*) = nullptr;  // null unless the base is polymorphic
};

template <class T, class Base>
Inheritance InheritanceOf() {
    Inheritance link = {TagOf<Base>(), [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); }};
    if constexpr (std::is_polymorphic_v<Base>) {
        link.fromBase = [](void* p) -> void* { return dynamic_cast<T*>(static_cast<Base*>(p)); };
    }
    return link;
}

template <class T>
using DefaultBase = std::conditional_t<std::derived_from<T, Object> && !std::same_as<T, Object>, Object, void>;

ClassInfo& OpenClass(Runtime& runtime, std::string_view name, Tag tag, Inheritance inheritance);
void AddMember(ClassInfo& type, Member kind, std::string_view name, Callable callable);

// What a script gets for an event. It adds or removes a Lua function.
struct EventAccess {
    std::function<void(const LuaValue& function, bool listen)> change;
};

template <class... Args>
void Listen(Event<Args...>& event, const LuaValue& function, bool listen) {
    if (listen) {
        event.AddKeyed(function.Identity(), Callback<void, Args...>{function});
    } else {
        event.RemoveKeyed(function.Identity());
    }
}

}  // namespace lua

// As a parameter: the script's own link to an object, for code that must find it again after the call.
template <>
struct Marshal<lua::Boxed> {
    static bool Is(lua_State* state, int index) { return lua::ToBoxed(state, index) != nullptr; }
    static const lua::Boxed& Get(lua_State* state, int index) {
        if (!Is(state, index)) lua::FailType(state, index, "an object");
        return *lua::ToBoxed(state, index);
    }
};

// T is void for a table that has only static members.
template <class T>
class LuaClass {
public:
    explicit LuaClass(lua::ClassInfo& type) : type_(type) {}

    // The script calls the class and owns what it gets.
    template <class... Args>
    LuaClass& Constructor() {
        return Constructor([](Args... args) { return std::make_shared<T>(std::move(args)...); });
    }
    template <class Function>
    LuaClass& Constructor(Function make) {
        return Add(lua::Member::Constructor, "new", make);
    }

    // A method, or a function or lambda whose first parameter is the object.
    template <class Function>
    LuaClass& Method(std::string_view name, Function function) {
        return Add(lua::Member::Method, name, function);
    }

    template <class Function>
    LuaClass& Static(std::string_view name, Function function) {
        return Add(lua::Member::Static, name, function);
    }

    // `name` is Lua's: "__add", "__eq", "__tostring". Derived classes do not inherit it.
    template <class Function>
    LuaClass& Operator(std::string_view name, Function function) {
        return Add(lua::Member::Operator, name, function);
    }

    template <class Getter>
    LuaClass& Property(std::string_view name, Getter get) {
        return Add(lua::Member::Getter, name, get);
    }
    template <class Getter, class Setter>
    LuaClass& Property(std::string_view name, Getter get, Setter set) {
        return Property(name, get).Add(lua::Member::Setter, name, set);
    }

    // A field of class type reads as a copy, unless it is a tf::Object.
    template <class Value, class Owner, class Self = T>
    LuaClass& ReadOnly(std::string_view name, Value Owner::*field) {
        return Property(name, [field](Self& self) -> const Value& { return self.*field; });
    }
    template <class Value, class Owner, class Self = T>
    LuaClass& Field(std::string_view name, Value Owner::*field) {
        ReadOnly(name, field);
        return Add(lua::Member::Setter, name, [field](Self& self, const Value& value) { self.*field = value; });
    }

    template <class Getter>
    LuaClass& StaticProperty(std::string_view name, Getter get) {
        return Add(lua::Member::StaticGetter, name, get);
    }
    template <class Getter, class Setter>
    LuaClass& StaticProperty(std::string_view name, Getter get, Setter set) {
        return StaticProperty(name, get).Add(lua::Member::StaticSetter, name, set);
    }
    template <class Value>
    LuaClass& StaticField(std::string_view name, Value* variable) {
        return StaticProperty(
            name, [variable]() -> const Value& { return *variable; },
            [variable](const Value& value) { *variable = value; });
    }
    template <class Value>
    LuaClass& Constant(std::string_view name, Value value) {
        return StaticProperty(name, [value] { return value; });
    }

    // `event` is a tf::Event field, or a function that answers a reference to the event of an object.
    template <class Access, class Self = T>
    LuaClass& Event(std::string_view name, Access event) {
        return Property(name, [event](const lua::Boxed& self) {
            return lua::EventAccess{[event, self](const LuaValue& function, bool listen) {
                auto* object = static_cast<Self*>(self.As(lua::TagOf<Self>()));
                if (object) lua::Listen(std::invoke(event, *object), function, listen);
            }};
        });
    }
    // `event` answers a reference to the event.
    template <class Access>
    LuaClass& StaticEvent(std::string_view name, Access event) {
        return StaticProperty(name, [event] {
            return lua::EventAccess{[event](const LuaValue& function, bool on) { lua::Listen(event(), function, on); }};
        });
    }

private:
    template <class Function>
    LuaClass& Add(lua::Member kind, std::string_view name, Function function) {
        lua::AddMember(type_, kind, name, lua::MakeCallable<T>(function));
        return *this;
    }

    lua::ClassInfo& type_;
};

// The globals of one Lua state, as binding functions see them. A dotted name makes the tables above it.
class LuaModule {
public:
    explicit LuaModule(lua::Runtime& runtime) : runtime_(runtime) {}

    // Base is the nearest bound base class.
    template <class T, class Base = lua::DefaultBase<T>>
    LuaClass<T> Class(std::string_view name) {
        lua::Inheritance inheritance;
        if constexpr (!std::is_void_v<Base>) inheritance = lua::InheritanceOf<T, Base>();
        return LuaClass<T>(lua::OpenClass(runtime_, name, lua::TagOf<T>(), inheritance));
    }

    LuaClass<void> Table(std::string_view name) { return LuaClass<void>(lua::OpenClass(runtime_, name, nullptr, {})); }

    template <class Callee>
    void Function(std::string_view name, Callee function) {
        AddFunction(name, lua::MakeCallable(function));
    }

    // A table of numbers. From then on a parameter of type E refuses any other number.
    template <class E>
    void Enum(std::string_view name, std::span<const EnumName<E>> values) {
        for (const auto& entry : values) {
            AddEnumerator(name, lua::TagOf<E>(), entry.name, static_cast<int64_t>(entry.value));
        }
    }
    template <class E>
    void Enum(std::string_view name, std::initializer_list<EnumName<E>> values) {
        Enum<E>(name, std::span(values.begin(), values.size()));
    }
    template <NamedEnum E>
    void Enum(std::string_view name) {
        const auto values = NamesOf(E{});
        Enum<E>(name, std::span<const EnumName<E>>(values));
    }

private:
    void AddFunction(std::string_view name, lua::Callable callable);
    void AddEnumerator(std::string_view table, lua::Tag tag, std::string_view name, int64_t value);

    lua::Runtime& runtime_;
};

// Object, IsNull, events, Vec2, Vec3, Color and Rect. Every state has them.
void BindBase(LuaModule& lua);

}  // namespace tf
