// Checked access to Lua's stack, so that binding files never use Lua's C API themselves. What every bound call
// checks is inline.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "platform/script/boxed.h"

namespace tf::lua {

enum class Type { Nil, Boolean, Number, String, Table, Function, Other };

// A missing argument is nil.
Type TypeAt(lua_State* state, int index);
int StackSize(lua_State* state);
bool IsInteger(lua_State* state, int index);
[[noreturn]] void FailType(lua_State* state, int index, std::string_view expected);

inline bool CheckBoolean(lua_State* state, int index) {
    if (!lua_isboolean(state, index)) FailType(state, index, "true or false");
    return lua_toboolean(state, index) != 0;
}
// Whether the value is a number with a whole value, and if so that value.
inline bool IsWholeNumber(lua_State* state, int index, int64_t& value) {
    if (lua_isinteger(state, index)) [[likely]] {
        value = lua_tointegerx(state, index, nullptr);
        return true;
    }
    if (lua_type(state, index) != LUA_TNUMBER) return false;
    int whole = 0;
    value = lua_tointegerx(state, index, &whole);
    return whole != 0;
}
[[noreturn]] void FailInteger(lua_State* state, int index, int64_t least, int64_t most);
inline int64_t CheckInteger(lua_State* state, int index, int64_t least, int64_t most) {
    int64_t value = 0;
    if (!IsWholeNumber(state, index, value) || value < least || value > most) [[unlikely]] {
        FailInteger(state, index, least, most);
    }
    return value;
}
// Finite, and no larger in magnitude than `limit`.
inline double CheckNumber(lua_State* state, int index, double limit) {
    if (lua_type(state, index) != LUA_TNUMBER) FailType(state, index, "a number");
    const double value = lua_tonumber(state, index);
    if (!(value <= limit && value >= -limit)) FailType(state, index, "a finite number");
    return value;
}
// A number is taken too. The view lasts while the value is on the stack.
std::string_view CheckString(lua_State* state, int index);
// One of the values that LuaModule::Enum gave the enumeration, if it was bound.
int64_t CheckEnum(lua_State* state, int index, Tag tag);

inline void PushNil(lua_State* state) {
    lua_pushnil(state);
}
inline void PushBoolean(lua_State* state, bool value) {
    lua_pushboolean(state, value);
}
inline void PushInteger(lua_State* state, int64_t value) {
    lua_pushinteger(state, value);
}
inline void PushNumber(lua_State* state, double value) {
    lua_pushnumber(state, value);
}
void PushString(lua_State* state, std::string_view value);
void PushTable(lua_State* state);
// Pops a value and a key into the table below them.
void PopIntoTable(lua_State* state);

// `visit` gets the stack places of each item from 1 up, or of each key and value.
void VisitList(lua_State* state, int index, const std::function<void(int item)>& visit);
void VisitTable(lua_State* state, int index, const std::function<void(int key, int value)>& visit);

}  // namespace tf::lua
