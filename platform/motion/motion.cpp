/*
 * Registers each motion component type under the name of its class.
 */
#include "platform/motion/motion.h"

#include "platform/motion/animator/animator.h"
#include "platform/motion/curve.h"
#include "platform/motion/particles/particle_system.h"
#include "platform/motion/skeleton/skeleton_views.h"
#include "platform/scene/component_types.h"

namespace tf {

// A new component needs a line here, and one in BindMotion only if scripts use its members:
// BezierPath and BoneFollower have no Lua class there.
void RegisterMotionComponents() {
    RegisterComponent<Animator>("Animator");
    RegisterComponent<BezierPath>("BezierPath");
    RegisterComponent<BoneFollower>("BoneFollower");
    RegisterComponent<ParticleSystem>("ParticleSystem");
    RegisterComponent<Skeleton>("Skeleton");
    RegisterComponent<SkeletonGraphic>("SkeletonGraphic");
    RegisterComponent<SkeletonRenderer>("SkeletonRenderer");
}

}  // namespace tf
