// The screen, the input, the device and the application, for scripts.
#pragma once

namespace tf {

class LuaModule;

void BindHost(LuaModule& lua);

}  // namespace tf
