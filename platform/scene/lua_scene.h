// Nodes, components, templates, scenes and time, for scripts.
#pragma once

namespace tf {

class LuaModule;

void BindScene(LuaModule& lua);

}  // namespace tf
