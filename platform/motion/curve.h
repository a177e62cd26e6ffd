// Cubic Bezier curves measured along their length, and the component that puts one in a scene.
#pragma once

#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {

class Curve {
public:
    static constexpr int kDefaultResolution = 24;

    // Of length 0, at the origin.
    Curve() = default;
    // Anchor, two control points, anchor, two control points, ..., anchor: any other count throws.
    // Each section is measured in `resolution` straight pieces.
    explicit Curve(std::vector<Vec3> points, int resolution = kDefaultResolution);
    // The Catmull-Rom curve through the anchors; straight when there are two.
    static Curve Through(std::span<const Vec3> anchors, int resolution = kDefaultResolution);

    float Length() const { return distances_.empty() ? 0.0f : distances_.back(); }
    // Stops at both ends.
    Vec3 PointAtDistance(float distance) const;

private:
    Vec3 PointAtSample(float sample) const;

    std::vector<Vec3> points_;
    std::vector<float> distances_;  // from the start to each sample
    int resolution_ = 1;
};

// A curve in its node's space, authored as "anchors" (it is rounded through them) or as Bezier "points".
class BezierPath final : public Component {
public:
    void SetAnchors(std::span<const Vec3> worldAnchors);

    // Distances are measured in the node's space; points are in the world. Both stop at the ends.
    float Length() const { return curve_.Length(); }
    Vec3 PointAtDistance(float distance) const;
    Vec3 PointAtFraction(float fraction) const { return PointAtDistance(fraction * Length()); }

    void Fields(FieldList& fields) override;

protected:
    void OnCreate() override;

private:
    std::vector<Vec3> anchors_;
    std::vector<Vec3> points_;
    Curve curve_;
};

}  // namespace tf
