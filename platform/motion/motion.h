// What a program registers to use tweens, animators, particles, skeletons and paths.
#pragma once

namespace tf {

class LuaModule;

void RegisterMotionComponents();
void BindMotion(LuaModule& lua);

}  // namespace tf
