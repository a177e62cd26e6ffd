// Lets the pointer hit the colliders that the camera on its node sees.
#pragma once

#include <cstdint>

#include "platform/ui/input/ray_caster.h"

namespace tf {

// Of several colliders under the pointer, the one whose node is drawn in front wins, and then the nearest.
class ColliderRayCaster final : public SceneRayCaster {
public:
    void Cast(Vec2 screenPoint, std::vector<RayHit>& hits) override;
    void Fields(FieldList& fields) override;

    // A bit for each layer of nodes that it hits.
    uint32_t eventMask = 0xFFFFFFFF;
};

}  // namespace tf
