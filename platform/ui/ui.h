// What the UI toolkit adds to templates and scripts.
#pragma once

namespace tf {

class LuaModule;

void RegisterUiComponents();
void BindUi(LuaModule& lua);

}  // namespace tf
