/*
 * Turns the node about its own z axis by 25 degrees a second, scaled by frame time and
 * renormalized against rounding drift.
 */
#include "client/ui/animation/rotate.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/scene/node.h"
#include "platform/scene/world.h"

void Rotate::OnUpdate() {
    constexpr float kDegreesPerSecond = 25.0f;
    const tf::Quat turn = tf::FromEuler({0.0f, 0.0f, kDegreesPerSecond * tf::Time().delta});
    node().SetLocalRotation(glm::normalize(node().LocalRotation() * turn));
}
