// Finding what is under a pixel of the screen.
#pragma once

#include <vector>

#include "platform/ui/input/pointer_event.h"

namespace tf {

class RayCaster {
public:
    virtual ~RayCaster() = default;
    // Appends its hits; of those that rank alike, the front-most last.
    virtual void Cast(Vec2 screenPoint, std::vector<RayHit>& hits) = 0;

protected:
    // From Join until Leave, CastRay asks this caster.
    void JoinCasters();
    void LeaveCasters();
};

// Base of the components that hit things of the scene, as opposed to the graphics of a canvas. It casts while it runs.
class SceneRayCaster : public Component, public RayCaster {
protected:
    void OnEnable() override { JoinCasters(); }
    void OnDisable() override { LeaveCasters(); }
};

// The hits of all casters, front-most first.
std::vector<RayHit> CastRay(Vec2 screenPoint);

}  // namespace tf
