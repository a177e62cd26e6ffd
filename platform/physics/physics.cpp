/*
 * Ties the three physics component types to the text names they are registered under, in a single
 * call.
 */
#include "platform/physics/physics.h"

#include "platform/physics/bodies.h"
#include "platform/physics/collider_ray_caster.h"
#include "platform/scene/component_types.h"

namespace tf {

void RegisterPhysicsComponents() {
    RegisterComponent<BoxCollider>("BoxCollider");
    RegisterComponent<ColliderRayCaster>("ColliderRayCaster");
    RegisterComponent<RigidBody>("RigidBody");
}

}  // namespace tf
