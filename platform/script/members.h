// How scripts reach the members of bound classes: calling a function, and reading or writing a member.
#pragma once

#include "platform/script/runtime.h"

namespace tf::lua {

// The __index and __newindex of a class and of its table of statics. Each has the table of members as upvalue.
int ReadMember(lua_State* state);
int WriteMember(lua_State* state);
// The __index of an object's own table of methods, once the object has one.
int ReadOwnMember(lua_State* state);

}  // namespace tf::lua
