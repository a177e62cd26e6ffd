// Cameras, renderers, sprites and materials, for scripts.
#pragma once

namespace tf {

class LuaModule;

void BindRender(LuaModule& lua);

}  // namespace tf
