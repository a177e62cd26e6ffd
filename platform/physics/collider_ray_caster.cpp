/*
 * Turns a screen point into a ray from the camera on the same node and tests it against the
 * simulation's registered colliders, adding one entry for each hit.
 */
#include "platform/physics/collider_ray_caster.h"

#include "platform/physics/simulation.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/fields.h"

namespace tf {

void ColliderRayCaster::Cast(Vec2 screenPoint, std::vector<RayHit>& hits) {
    const Camera* camera = node().Get<Camera>();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(screenPoint);
    for (const BoxCollider* collider : Use<Simulation>().Colliders()) {
        Node& target = collider->node();
        // Both masks must have the layer's bit; for layer 3 that is the bit worth 8.
        if (((eventMask & camera->cullingMask) >> target.Layer() & 1) == 0) continue;
        const std::optional<float> distance = collider->DistanceAlong(ray);
        if (!distance) continue;
        const Sortable* drawn = target.GetInChildren<Sortable>();
        // Negated, so that a nearer hit has the greater value: -5 is above -20.
        hits.push_back({target, camera->depth, drawn ? drawn->sortingOrder : 0, -*distance});
    }
}

void ColliderRayCaster::Fields(FieldList& fields) {
    fields("eventMask", eventMask);
}

}  // namespace tf
