// The components and the Lua module of this folder.
#pragma once

namespace tf {

class LuaModule;

void RegisterMediaComponents();
void BindMedia(LuaModule& lua);

}  // namespace tf
