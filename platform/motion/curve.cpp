/*
 * Measures Bezier curves by sampling them, so that points can be asked for by distance travelled.
 * The constructor fills a table of distances from the start to each sample, and PointAtDistance
 * searches it and evaluates the curve between two samples. BezierPath keeps such a curve in its
 * node's space and converts on the way in and out.
 */
#include "platform/motion/curve.h"

#include <algorithm>
#include <stdexcept>

#include "platform/scene/fields.h"

namespace tf {

Curve::Curve(std::vector<Vec3> points, int resolution)
    : points_(std::move(points)), distances_{0.0f}, resolution_(std::max(resolution, 1)) {
    // Rejects an empty list as well, since 0 % 3 is 0. One point passes and makes a curve of
    // length 0.
    if (points_.size() % 3 != 1) throw std::invalid_argument("a Bezier curve has 1, 4, 7, 10, ... points");
    const size_t samples = points_.size() / 3 * resolution_;
    Vec3 previous = points_.front();
    for (size_t sample = 1; sample <= samples; ++sample) {
        const Vec3 point = PointAtSample(static_cast<float>(sample));
        distances_.push_back(distances_.back() + glm::distance(previous, point));
        previous = point;
    }
}

Curve Curve::Through(std::span<const Vec3> anchors, int resolution) {
    if (anchors.empty()) return {};
    const size_t last = anchors.size() - 1;
    // A third of the tangent at an anchor. For anchors at 0, 3 and 9 it is 9 / 6 = 1.5 in the
    // middle and 3 / 3 = 1 at the first.
    const auto handle = [&](size_t i) {
        const size_t before = i > 0 ? i - 1 : i;
        const size_t after = std::min(i + 1, last);
        return (anchors[after] - anchors[before]) / (3.0f * static_cast<float>(after - before));
    };
    std::vector<Vec3> points = {anchors.front()};
    for (size_t i = 1; i <= last; ++i) {
        points.insert(points.end(), {anchors[i - 1] + handle(i - 1), anchors[i] - handle(i), anchors[i]});
    }
    return Curve(std::move(points), resolution);
}

Vec3 Curve::PointAtDistance(float distance) const {
    if (points_.empty()) return Vec3(0.0f);
    if (distance >= Length()) return points_.back();
    if (!(distance > 0.0f)) return points_.front();
    // The checks above leave a distance strictly inside the table, so both neighbours exist, and
    // `after` is strictly farther than `before`, so the division is sound. With distances 0, 2 and
    // 5, a distance of 3.5 gives sample 1.5.
    const auto after = std::ranges::upper_bound(distances_, distance);
    const auto before = std::prev(after);
    return PointAtSample(static_cast<float>(before - distances_.begin()) + (distance - *before) / (*after - *before));
}

Vec3 Curve::PointAtSample(float sample) const {
    const float place = sample / static_cast<float>(resolution_);
    // The very last sample would open a section past the end; it becomes t = 1 of the last one.
    const size_t section = std::min(static_cast<size_t>(place), points_.size() / 3 - 1);
    const float t = place - static_cast<float>(section);
    const Vec3* p = &points_[3 * section];
    const Vec3 middle = Lerp(p[1], p[2], t);
    return Lerp(Lerp(Lerp(p[0], p[1], t), middle, t), Lerp(middle, Lerp(p[2], p[3], t), t), t);
}

void BezierPath::SetAnchors(std::span<const Vec3> worldAnchors) {
    // OnCreate prefers points to anchors, so old points must not outlive new anchors.
    points_.clear();
    anchors_.clear();
    for (const Vec3& anchor : worldAnchors) anchors_.push_back(node().ToLocal(anchor));
    curve_ = Curve::Through(anchors_);
}

Vec3 BezierPath::PointAtDistance(float distance) const {
    return node().ToWorld(curve_.PointAtDistance(distance));
}

void BezierPath::Fields(FieldList& fields) {
    fields("anchors", anchors_)("points", points_);
}

void BezierPath::OnCreate() {
    curve_ = points_.empty() ? Curve::Through(anchors_) : Curve(points_);
}

}  // namespace tf
