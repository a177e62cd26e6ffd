// The beam of a line clearer: two halves that run out from a cell, each of which an obstacle may stop.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/scene/node.h"

namespace MatchEffect {

// The template lies horizontally. Turned upright, `left` is the upper half.
class BreakEffect final : public tf::Component {
public:
    // Positions are in the world.
    void PlayHorizontalMatch(tf::Vec3 position);
    void PlayVerticalMatch(tf::Vec3 position);
    void PlayBreakLine(tf::Vec3 position);
    // Stops the half of that id at the near edge of the cell whose centre is `brokenPosition`.
    void PlayBrokenAt(tf::Vec3 brokenPosition, uint64_t brokenId);

    // Resets the effect and hands it to OnDespawn, if that is set.
    void Dispose();
    // Both halves, and neither broken end.
    void Reset();

    uint64_t TopId() const { return LeftId; }
    uint64_t BottomId() const { return RightId; }
    void SetTopId(uint64_t id) { LeftId = id; }
    void SetBottomId(uint64_t id) { RightId = id; }

    void Fields(tf::FieldList& fields) override;

    tf::Handle<tf::Node> left;
    tf::Handle<tf::Node> right;
    tf::Handle<tf::Node> leftBrokenEffect;
    tf::Handle<tf::Node> rightBrokenEffect;
    float lifeSeconds = 1.1f;
    // The engine's ids of the two halves.
    uint64_t LeftId = 0;
    uint64_t RightId = 0;
    bool isHorizontal = true;
    std::function<void(BreakEffect&)> OnDespawn;

private:
    void OnCreate() override;
};

}  // namespace MatchEffect
