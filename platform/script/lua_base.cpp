/*
 * Binds the classes that a LuaState starts with: objects, events, vectors, colours and rectangles.
 * Vectors and colours pass through AsMathValue, which reads a value of the exact class first, then
 * tries a conversion, and hands C++ a copy. Pushing one makes a new object that the script owns,
 * so a change to it never reaches the C++ value it came from.
 */
#include <fmt/core.h>

#include "platform/script/binder.h"

namespace tf {
namespace {

template <class T>
T* BoxedAs(lua_State* state, int index) {
    const lua::Boxed* boxed = lua::ToBoxed(state, index);
    return boxed ? static_cast<T*>(boxed->As(lua::TagOf<T>())) : nullptr;
}

// Drops z, so (1, 2, 3) is read as (1, 2). A value that is no vector leaves the optional empty,
// which Read reports as a mismatch.
void Convert(lua_State* state, int index, std::optional<Vec2>& value) {
    if (const Vec3* other = BoxedAs<Vec3>(state, index)) value = Vec2(*other);
}

void Convert(lua_State* state, int index, std::optional<Vec3>& value) {
    if (const Vec2* other = BoxedAs<Vec2>(state, index)) value = Vec3(*other, 0.0f);
}

void Convert(lua_State* state, int index, std::optional<Color>& value) {
    if (lua::TypeAt(state, index) == lua::Type::String) value = Color::Parse(lua::CheckString(state, index));
}

// The type of the optional picks the Convert overload, so a new math type needs one of its own.
template <class T>
std::optional<T> Read(lua_State* state, int index) {
    if (const T* exact = BoxedAs<T>(state, index)) return *exact;
    std::optional<T> value;
    Convert(state, index, value);
    return value;
}

// Values of these types are read as copies, so assigning to a part goes to the script's own object.
template <class T>
void BindPart(LuaClass<T>& type, std::string_view name, float T::*part) {
    type.Property(
        name, [part](const T& self) { return self.*part; },
        [part](const lua::Boxed& self, float value) {
            // As gives null once the object is gone, and the assignment is then ignored without an
            // error.
            if (auto* object = static_cast<T*>(self.As(lua::TagOf<T>()))) object->*part = value;
        });
}

template <class V>
LuaClass<V> BindVector(LuaModule& lua, std::string_view name) {
    LuaClass<V> type = lua.Class<V>(name);
    BindPart(type, "x", &V::x);
    BindPart(type, "y", &V::y);
    // Lua passes operands in the order written, so v * 2 and 2 * v each need their own overload of
    // __mul. __eq takes any values, since Lua also calls it for two userdata of different classes.
    return type.Property("length", [](V v) { return glm::length(v); })
        .Static("Distance", [](V a, V b) { return glm::distance(a, b); })
        .Static("Lerp", &Lerp<V>)
        .Operator("__add", [](V a, V b) { return a + b; })
        .Operator("__sub", [](V a, V b) { return a - b; })
        .Operator("__unm", [](V v) { return -v; })
        .Operator("__mul", [](V v, float factor) { return v * factor; })
        .Operator("__mul", [](float factor, V v) { return v * factor; })
        .Operator("__div", [](V v, float divisor) { return v / divisor; })
        .Operator("__eq", [](const LuaValue& a, const LuaValue& b) { return a.As<V>() == b.As<V>(); });
}

void BindMath(LuaModule& lua) {
    BindVector<Vec2>(lua, "Vec2")
        .Constructor([](float x, float y) { return Vec2(x, y); })
        .Operator("__tostring", [](Vec2 v) { return fmt::format("({}, {})", v.x, v.y); });

    auto vec3 = BindVector<Vec3>(lua, "Vec3");
    BindPart(vec3, "z", &Vec3::z);
    // Without z, Vec3(1, 2) gives (1, 2, 0), the same as reading a Vec2 as a Vec3.
    vec3.Constructor([](float x, float y, std::optional<float> z) { return Vec3(x, y, z.value_or(0.0f)); })
        .Operator("__tostring", [](Vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); });

    auto color = lua.Class<Color>("Color");
    BindPart(color, "r", &Color::r);
    BindPart(color, "g", &Color::g);
    BindPart(color, "b", &Color::b);
    BindPart(color, "a", &Color::a);
    // The parameter does the work: AsMathValue turns a string into a Color, or copies an existing
    // one. With numbers, a left out alpha is 1, so Color(1, 0, 0) holds 1, 0, 0, 1.
    color.Constructor([](Color parsed) { return parsed; })
        .Constructor([](float r, float g, float b, std::optional<float> a) {
            return Color{r, g, b, a.value_or(1.0f)};
        })
        .Operator("__eq", [](const LuaValue& a, const LuaValue& b) { return a.As<Color>() == b.As<Color>(); });

    lua.Class<Rect>("Rect")
        .Constructor([](float x, float y, float width, float height) {
            return Rect{x, y, width, height};
        })
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Property("center", &Rect::Center)
        .Method("Contains", &Rect::Contains);
}

// Refuses a value that is not a function before the event is touched; the exception reaches the
// script as a Lua error.
void ChangeListener(const lua::EventAccess& event, const LuaValue& function, bool listen) {
    if (!function.IsFunction()) throw ScriptError("expected a function");
    event.change(function, listen);
}

}  // namespace

template <class T>
bool lua::AsMathValue<T>::Is(lua_State* state, int index) {
    // Does the whole conversion and discards it, so an overload accepts exactly what Get can read.
    return Read<T>(state, index).has_value();
}

template <class T>
T lua::AsMathValue<T>::Get(lua_State* state, int index) {
    const std::optional<T> value = Read<T>(state, index);
    if (!value) lua::FailType(state, index, std::same_as<T, Color> ? "a colour" : "a vector");
    return *value;
}

template <class T>
void lua::AsMathValue<T>::Push(lua_State* state, const T& value) {
    // Copies into a shared pointer that the userdata owns, so the value lives as long as the
    // script holds it.
    lua::PushShared(state, std::make_shared<T>(value));
}

// The members are defined in this source file, so the types used elsewhere must be instantiated
// here.
template struct lua::AsMathValue<Vec2>;
template struct lua::AsMathValue<Vec3>;
template struct lua::AsMathValue<Color>;

void BindBase(LuaModule& lua) {
    // PushWatched pushes under Object's tag, and PushBoxed throws for a class that is not bound.
    lua.Class<Object>("Object");
    // Takes the Boxed itself, since a parameter of the object's class would raise an error for the
    // dead object being asked about. The second overload answers for nil, and gives false for
    // other plain values.
    lua.Function("IsNull", [](const lua::Boxed& object) { return !object.Alive(); });
    lua.Function("IsNull", [](const LuaValue& other) { return other.IsNil(); });
    lua.Class<lua::EventAccess>("Event")
        .Method("Add", [](lua::EventAccess& event, const LuaValue& f) { ChangeListener(event, f, true); })
        .Method("Remove", [](lua::EventAccess& event, const LuaValue& f) { ChangeListener(event, f, false); });
    BindMath(lua);
}

}  // namespace tf
