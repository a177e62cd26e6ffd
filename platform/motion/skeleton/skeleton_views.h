// The two ways to draw the skeleton of a node: in the world and in a canvas.
#pragma once

#include "platform/motion/skeleton/skeleton.h"
#include "platform/render/renderer.h"
#include "platform/ui/graphic.h"

namespace tf {

class SkeletonRenderer final : public Renderer {
public:
    void Draw(DrawList& list) override;
    Rect LocalBounds() override;
};

// A unit of the rig is kPixelsPerUnit canvas units, so that one rig serves in both places. The graphic's colour
// multiplies the skeleton's.
class SkeletonGraphic final : public Graphic {
public:
    Skeleton& skeleton() const { return node().GetOrAdd<Skeleton>(); }

    void Draw(DrawList& list, float alpha) override;
};

}  // namespace tf
