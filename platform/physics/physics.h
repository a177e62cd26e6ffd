// What a program registers to use colliders and bodies.
#pragma once

namespace tf {

class LuaModule;

void RegisterPhysicsComponents();
void BindPhysics(LuaModule& lua);

}  // namespace tf
