// Moves its node along a curve: a fish to its target, a collected thing to the mission panel, a reward to its place.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/board/enums.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"
#include "platform/scene/node.h"

// Points are in the space of the node's parent.
class FishAnimation final : public tf::Component {
public:
    enum class CurveType : int32_t { None, EaseInOutCubic };

    // Stops any flight, and restores the standard durations.
    void initdata();

    // For a pooled fish: it faces where it goes, bursts at the target and returns to the battle's pool.
    // `FishFish_Numb` is its place in its group, which fans out the spirals of two swapped fish.
    void Play(tf::Vec3 target_vector3, tf::Vec3 start_vector3, MatchThree::FishMixType MixType, int FishFish_Numb,
              float angle = 0.0f);

    // The node stays at the target. The time counts from when the component was added: add one for each flight.
    void PlayBezierFly(tf::Vec3 target_vector3, tf::Vec3 start_vector3, float fly_time);
    // Slow at both ends. The time counts from now.
    void PlayBezierRewardFly(tf::Vec3 target_vector3, tf::Vec3 start_vector3, float fly_time);

    // Where set, a fish flight stays over it: the points of its spiral and of its curve are drawn into it, and a
    // curve keeps within its points. In the parent's space, and kept from flight to flight.
    std::optional<tf::Rect> area;

    // `t` is not clamped.
    static tf::Vec3 CalculateCubicBezierPoint(float t, tf::Vec3 p0, tf::Vec3 p1, tf::Vec3 p2, tf::Vec3 p3);
    // `origin`, turned by `angle` degrees about the line through `point` along `axis`.
    static tf::Vec3 V3RotateAround(tf::Vec3 origin, tf::Vec3 point, tf::Vec3 axis, float angle);
    // The point at `time` of the spiral of radius a + b * radians that makes `circles` turns in the spiral's period.
    tf::Vec3 GenerateArchimedeanSpirals(tf::Vec3 centre, float circles, float a, float b, float time,
                                        float startangle) const;

private:
    static constexpr float kSpiralTurns = 1.5f;
    static constexpr float kSpiralPeriod = 0.9f;
    static constexpr float kBezierTime = 1.5f;

    void OnUpdate() override;

    void SetOut(tf::Vec3 target, tf::Vec3 start);
    void StartFannedSpiral(int fishIndex);
    void StartSpiral(float provisionalTime, float extraTurns);
    tf::Vec3 SpiralPoint(float time) const;
    // False once the spiral has ended.
    bool FlySpiral();
    void LeaveSpiral();
    void FlyToBurst();
    void Burst();
    void FlyToRest();
    void FaceHeading();
    tf::Vec3 WithinArea(tf::Vec3 point) const;

    bool isSpiralling_ = false;
    bool isFishFlying_ = false;
    bool isCollecting_ = false;
    float timer_ = 0.0f;                  // seconds in the current phase; it runs between flights too
    float spiralPeriod_ = kSpiralPeriod;  // the time that kSpiralTurns take
    float spiralTime_ = 0.0f;             // the time that the spiral is flown
    float bezierTime_ = kBezierTime;
    float startAngle_ = 0.0f;  // of the spiral; a flight that names none has that of the flight before
    float heading_ = 0.0f;     // whole degrees, from -90 to 270
    tf::Vec3 start_{0.0f};
    tf::Vec3 target_{0.0f};
    tf::Vec3 controlA_{0.0f};
    tf::Vec3 controlB_{0.0f};
    CurveType curveType_ = CurveType::None;
};

// A fish from the battle's pool, its flight disabled until it is played. Null outside a battle.
tf::Node* SpawnFish();
