/*
 * Moves a node along cubic Bézier curves, computing its position from the elapsed time instead of
 * adding up steps. Play chooses between a curve and a spiral; when the spiral ends, LeaveSpiral
 * builds a curve from the point and heading reached, so both ways come to FlyToBurst and then
 * Burst, which releases the node. The collect and reward flights use the same start, target,
 * control points and timer, but finish in FlyToRest, which leaves the node where it landed.
 */
#include "client/battle/effects/fish_animation.h"

#include <utility>

#include <glm/ext/quaternion_trigonometric.hpp>

#include "client/battle/effects/particle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/board_places.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/world.h"

using tf::Vec2;
using tf::Vec3;

namespace {

// Seconds for the spiral and the curve after it.
constexpr float kSpiralFlightTime = 1.6f;
// In tiles.
constexpr float kSpiralRadius = 0.6f;
// In tiles: 2 × 3.14 × 0.6, one turn at kSpiralRadius. It has to change with that radius. The
// growth of the spiral is left out, so lengths made from it are estimates.
constexpr float kSpiralTurnLength = 3.768f;
// In tiles. Targets nearer than this have their own curves, or the spiral.
constexpr float kNearTarget = 5.6f;
// Tiles along a side. Control points are offset by fractions of a board of this size, whatever the
// size of the one in play.
constexpr float kStandardBoard = 9.0f;
// World units for each radian.
constexpr float kSpiralGrowth = 0.1f;
// A fish that starts to the right of this x is near the screen's edge.
constexpr float kRightEdge = 3.5f;
// The fish is drawn facing up and to the right.
constexpr float kDrawnHeading = 45.0f;
// Seconds for which the node outlives its hidden body before it is released.
constexpr float kBurstTime = 0.5f;
constexpr std::string_view kBodyPath = "fx_rocketfly/rocket";

// Compares squared lengths, so the points may be up to 0.00001 units apart.
bool Coincide(Vec3 a, Vec3 b) {
    return glm::dot(a - b, a - b) < 1e-10f;
}

// A flight without duration counts as finished, which also avoids a division by zero.
float Progress(float time, float duration) {
    return duration > 0.0f ? time / duration : 1.0f;
}

// Whole degrees, from -90 to 270. A move of no length keeps `last`.
float HeadingOf(Vec2 move, float last) {
    // asin gives only -90 to 90, so a move to the left is mirrored: (1, 1) gives 45, (-1, 1) gives
    // 180 - 45 = 135 and (-1, -1) gives 180 + 45 = 225. The clamp keeps a quotient that rounding
    // has pushed past 1 from turning into NaN.
    const float length = glm::length(move);
    if (!(length > 0.0f)) return last;
    const float climb = std::nearbyint(std::asin(std::clamp(move.y / length, -1.0f, 1.0f)) * tf::kRadiansToDegrees);
    return move.x < 0.0f ? 180.0f - climb : climb;
}

// The inner points of a fish's curve, by where its target lies. Nothing where it circles first.
std::optional<std::pair<Vec2, Vec2>> ChooseControlPoints(Vec3 from, Vec3 to) {
    const Vec2 start(from);
    const Vec2 target(to);
    const Vec2 way = target - start;
    const Vec2 board = TileSize() * kStandardBoard;
    const float tile = TileSize().x;
    const auto offStart = [&](float x, float y) { return start + Vec2(x, y) * board; };

    // This test comes before the one for distance, so a fish near the edge gets one of these two
    // curves even when its target is close, and does not circle.
    if (start.x > kRightEdge) {
        if (way.x + way.y > 0.0f) return {{offStart(0.4f, 0.3f), offStart(-0.5f, -0.6f)}};
        return {{offStart(0.6f, 0.6f), {start.x - 0.8f * board.x, 0.5f * board.y}}};
    }
    if (glm::distance(from, to) < kNearTarget * tile) {
        const bool upAndRight = way.x > 0.0f && way.y > 0.0f;
        if (way.x <= way.y) return {{(upAndRight ? target : start) + 0.6f * board, offStart(0.4f, -0.8f)}};
        // With tiles of 1 unit, a way of (3, 2) is about 3.6 long and ends here, with a spiral;
        // (2, 3) is as long but has taken the curve above.
        if (upAndRight) return std::nullopt;
        return {{offStart(0.6f, 0.6f), offStart(-0.8f, 0.4f)}};
    }
    // Judged by the sum of both parts: a way of (-6, 1) gives -5 and is backwards, while (7, -1)
    // gives 6 and is not.
    const bool backwards = way.x + way.y < 0.0f;
    const Vec2 twoThirds = tf::Lerp(start, target, 2.0f / 3.0f);
    if (way.x >= way.y)
        return {{offStart(0.3f, 0.6f), backwards ? offStart(0.8f, -0.3f) : twoThirds + Vec2(0.0f, tile)}};
    if (backwards) return {{offStart(0.5f, 0.2f), offStart(-0.4f, 0.6f)}};
    return {{start + 2.0f * tile, twoThirds + Vec2(tile, 0.0f)}};
}

}  // namespace

void FishAnimation::initdata() {
    isSpiralling_ = isFishFlying_ = isCollecting_ = false;
    timer_ = spiralTime_ = 0.0f;
    controlA_ = controlB_ = Vec3(0.0f);
    bezierTime_ = kBezierTime;
    spiralPeriod_ = kSpiralPeriod;
}

void FishAnimation::Play(Vec3 target_vector3, Vec3 start_vector3, MatchThree::FishMixType MixType, int FishFish_Numb,
                         float /*angle*/) {
    // The timer runs on between flights, so without this reset a pooled fish would begin somewhere
    // along its curve, or at its end.
    initdata();
    SetOut(target_vector3, start_vector3);
    if (MixType == MatchThree::FishMix_FishFish) return StartFannedSpiral(FishFish_Numb);

    const auto points = ChooseControlPoints(start_, target_);
    // At the standard 1.5 turns in 0.9 seconds, 0.5 seconds make 0.83 of a turn, or 300 degrees.
    if (!points) return StartSpiral(0.5f, 0.0f);
    controlA_ = WithinArea(Vec3(points->first, 0.0f));
    controlB_ = WithinArea(Vec3(points->second, 0.0f));
    isFishFlying_ = true;
}

void FishAnimation::PlayBezierFly(Vec3 target_vector3, Vec3 start_vector3, float fly_time) {
    SetOut(target_vector3, start_vector3);
    bezierTime_ = fly_time;
    // Both control points stand in the target's column, so the node first dips and sweeps
    // sideways, then arrives vertically. From (0, 0) to (4, 6) with tiles of 1 unit they are (4,
    // -1) and (4, 3).
    controlA_ = {target_.x, start_.y - TileSize().y, 0.0f};
    controlB_ = {target_.x, (start_.y + target_.y) / 2.0f, 0.0f};
    isCollecting_ = true;
}

void FishAnimation::PlayBezierRewardFly(Vec3 target_vector3, Vec3 start_vector3, float fly_time) {
    SetOut(target_vector3, start_vector3);
    bezierTime_ = fly_time;
    timer_ = 0.0f;
    const Vec3 way = target_ - start_;
    // For a way of (6, 6) from the origin the points are (4, 1.5) and (6, 4): mostly sideways at
    // first, then straight up into the target.
    controlA_ = {start_.x + 2.0f * way.x / 3.0f, start_.y + way.y / 4.0f, 0.0f};
    controlB_ = {target_.x, start_.y + 2.0f * way.y / 3.0f, 0.0f};
    curveType_ = CurveType::EaseInOutCubic;
    isCollecting_ = true;
}

Vec3 FishAnimation::CalculateCubicBezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3) {
    const float u = 1.0f - t;
    return u * u * u * p0 + 3.0f * u * u * t * p1 + 3.0f * u * t * t * p2 + t * t * t * p3;
}

Vec3 FishAnimation::V3RotateAround(Vec3 origin, Vec3 point, Vec3 axis, float angle) {
    // Normalizing an axis of no length would give NaN, so the point comes back unturned.
    if (Coincide(axis, Vec3(0.0f))) return origin;
    return point + glm::angleAxis(angle * tf::kDegreesToRadians, glm::normalize(axis)) * (origin - point);
}

Vec3 FishAnimation::GenerateArchimedeanSpirals(Vec3 centre, float circles, float a, float b, float time,
                                               float startangle) const {
    // At time 0 the point is already at distance `a` from the centre, in the direction of
    // `startangle`; it does not start from the centre itself.
    const float radians = 2.0f * std::numbers::pi_v<float> * circles * Progress(time, spiralPeriod_);
    const Vec2 point = Vec2(centre) + (a + b * radians) * Vec2(std::cos(radians), std::sin(radians));
    return V3RotateAround(Vec3(point, 0.0f), centre, {0.0f, 0.0f, 1.0f}, startangle);
}

void FishAnimation::OnUpdate() {
    timer_ += tf::Time().delta;
    // A collect flight goes on beside a spiral, except in the frame in which the spiral hands over to the curve.
    if (isSpiralling_ && !FlySpiral()) return;
    if (isFishFlying_) FlyToBurst();
    if (isCollecting_) FlyToRest();
}

void FishAnimation::SetOut(Vec3 target, Vec3 start) {
    start_ = start;
    target_ = target;
    node().SetLocalPosition(start);
}

// Three fish start a third of a turn apart, and each circles until it faces about where it has to go.
void FishAnimation::StartFannedSpiral(int fishIndex) {
    struct Arm {
        float startAngle;
        float lead;
    };
    // In each row the two angles add up to 285, counting -75 as 285. So whichever arm a fish
    // takes, it leaves its circle 75 degrees short of the target's direction, where
    // counter-clockwise motion points roughly at the target. The last two rows repeat the first
    // two.
    constexpr Arm kArms[] = {{45.0f, 240.0f}, {165.0f, 120.0f}, {-75.0f, 0.0f}, {45.0f, 240.0f}, {165.0f, 120.0f}};

    float extraTurns = 0.0f;
    // For any other index the fish makes one full turn from the start angle that is already set.
    if (fishIndex >= 0 && fishIndex < std::ssize(kArms)) {
        const Vec3 way = target_ - start_;
        const float direction = std::atan2(way.y, way.x) * tf::kRadiansToDegrees;
        startAngle_ = kArms[fishIndex].startAngle;
        // Adding 360 keeps the dividend positive, as fmod would keep a minus sign. For a target
        // straight up and index 0, 90 + 360 + 240 leaves 330 degrees, or 0.917 turns; being over
        // 0.4 it becomes -0.083. The whole spiral thus stays between 0.4 and 1.4 turns.
        extraTurns = std::fmod(direction + 360.0f + kArms[fishIndex].lead, 360.0f) / 360.0f;
        if (extraTurns > 0.4f) extraTurns -= 1.0f;
    }
    // 0.6 seconds is one turn at the standard pace, 0.9 / 1.5.
    StartSpiral((extraTurns + 1.0f) * 0.6f, extraTurns);
}

// Shares the flight's time between the spiral and the curve by their lengths. The spiral still ends where it would
// have after `provisionalTime`.
void FishAnimation::StartSpiral(float provisionalTime, float extraTurns) {
    const float spiralLength = kSpiralTurnLength * TileSize().x * (kSpiralTurns + extraTurns);
    // SpiralPoint reads spiralPeriod_, which must still be the standard one here; it is rescaled
    // only below.
    const float curveLength = glm::distance(target_, SpiralPoint(provisionalTime));
    spiralTime_ = kSpiralFlightTime * spiralLength / (spiralLength + curveLength);
    bezierTime_ = kSpiralFlightTime - spiralTime_;
    // With both lengths equal, the spiral gets 0.8 of the 1.6 seconds. For a provisional 0.5 the
    // period grows to 0.9 × 0.8 / 0.5 = 1.44, and 0.8 / 1.44 is the same share of the turns as 0.5
    // / 0.9.
    spiralPeriod_ = kSpiralPeriod * spiralTime_ / provisionalTime;
    isSpiralling_ = true;
}

Vec3 FishAnimation::SpiralPoint(float time) const {
    return GenerateArchimedeanSpirals(start_, kSpiralTurns, kSpiralRadius * TileSize().x, kSpiralGrowth, time,
                                      startAngle_);
}

bool FishAnimation::FlySpiral() {
    const Vec3 point = WithinArea(SpiralPoint(timer_));
    // The heading is taken from the step about to be made, so it must be read before the node
    // moves.
    heading_ = HeadingOf(Vec2(point - node().LocalPosition()), heading_);
    node().SetLocalPosition(point);
    if (timer_ <= spiralTime_ && !Coincide(node().Position(), target_)) {
        FaceHeading();
        return true;
    }
    LeaveSpiral();
    return false;
}

// The curve bends the more, the farther the fish is facing away from its target.
void FishAnimation::LeaveSpiral() {
    start_ = node().LocalPosition();
    const Vec2 from(start_);
    const Vec2 way(target_ - start_);
    // 0.03 units for each degree. A fish facing up, at 90, with its target 3 units to the right is
    // 90 degrees off: the bend is 2.7, the lead becomes (3, 2.7) and the first control point lies
    // at (1, 0.9) from the fish. The second point takes no part in the bend.
    const float bend = 0.03f * std::abs(HeadingOf(way, heading_) - heading_);

    Vec2 lead = way;
    if (heading_ > 0.0f && heading_ < 90.0f) lead.x *= 2.0f;
    if (heading_ != 0.0f) lead.y += heading_ >= 90.0f && heading_ < 270.0f ? bend : -bend;
    controlA_ = WithinArea(Vec3(from + lead / 3.0f, 0.0f));
    controlB_ = Vec3(from + 2.0f * way / 3.0f, 0.0f);
    isSpiralling_ = false;
    isFishFlying_ = true;
    // The curve is timed by bezierTime_ from here, without the seconds spent on the spiral.
    timer_ = 0.0f;
}

void FishAnimation::FlyToBurst() {
    const float t = Progress(timer_, bezierTime_);
    const Vec3 point = CalculateCubicBezierPoint(t, start_, controlA_, controlB_, target_);
    heading_ = HeadingOf(Vec2(point - node().LocalPosition()), heading_);
    node().SetLocalPosition(point);
    FaceHeading();
    // A fish that aims at its own cell has not arrived before it has left.
    if (t >= 1.0f || (t > 0.0f && Coincide(node().Position(), target_))) Burst();
}

void FishAnimation::Burst() {
    // Cleared at once, or the next update would burst the fish again while the node waits for its
    // release.
    isFishFlying_ = false;
    timer_ = 0.0f;
    if (tf::Node* body = node().Find(kBodyPath)) body->SetActive(false);
    ParticleManager::getInstance().PlayParticles(target_, ParticalType::fly_bomb);
    tf::Tweens(node()).After(kBurstTime, [&fish = node()] {
        // The body is shown again just before the release, so that the pool does not get back a
        // fish without one.
        if (tf::Node* body = fish.Find(kBodyPath)) body->SetActive(true);
        ReleaseNode(&fish);
    });
}

void FishAnimation::FlyToRest() {
    // The cap makes the last step land exactly on the target, since at 1 the other three points
    // have no weight.
    float t = std::min(Progress(timer_, bezierTime_), 1.0f);
    if (curveType_ == CurveType::EaseInOutCubic) t = tf::Eased(tf::Ease::InOutCubic, t);
    node().SetLocalPosition(CalculateCubicBezierPoint(t, start_, controlA_, controlB_, target_));
    if (t < 1.0f && !Coincide(node().LocalPosition(), target_)) return;
    isCollecting_ = false;
    timer_ = 0.0f;
}

void FishAnimation::FaceHeading() {
    // A heading of 45 needs no turn, and one of 90 needs 45.
    node().SetEulerAngles({0.0f, 0.0f, heading_ - kDrawnHeading});
}

Vec3 FishAnimation::WithinArea(Vec3 point) const {
    if (!area) return point;
    const Vec2 within = glm::clamp(Vec2(point), area->Min(), area->Max());
    return {within, point.z};
}

tf::Node* SpawnFish() {
    tf::Node* node = Pools().spawnSpriteFish();
    // Play does not switch the component on again; that is left to whoever plays the fish.
    if (auto* flight = node ? node->Get<FishAnimation>() : nullptr) flight->SetEnabled(false);
    return node;
}
