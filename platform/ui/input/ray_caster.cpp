/*
 * Keeps one shared list of the casters that have joined, asks each of them about a pixel, and
 * ranks all their hits together.
 */
#include "platform/ui/input/ray_caster.h"

#include <algorithm>
#include <tuple>

#include "platform/scene/world.h"

namespace tf {
namespace {

struct RayCasters final : System {
    std::vector<RayCaster*> all;
};

}  // namespace

void RayCaster::JoinCasters() {
    Use<RayCasters>().all.push_back(this);
}

void RayCaster::LeaveCasters() {
    std::erase(Use<RayCasters>().all, this);
}

std::vector<RayHit> CastRay(Vec2 screenPoint) {
    std::vector<RayHit> hits;
    for (RayCaster* caster : Use<RayCasters>().all) caster->Cast(screenPoint, hits);
    // Of equals, what came last is drawn last.
    std::ranges::reverse(hits);
    // Must be stable to keep the reversed order among equals: A then B at the same rank come out
    // as B, A.
    std::ranges::stable_sort(hits, std::greater(), [](const RayHit& hit) {
        return std::tuple(hit.cameraDepth, hit.sortingOrder, hit.depth);
    });
    return hits;
}

}  // namespace tf
