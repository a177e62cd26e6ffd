// Shakes the node that holds the whole board. Nothing else may move that node.
#pragma once

#include "engine/board/geometry.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

class ChessBoardShake final : public tf::Component {
public:
    // That of the battle scene, or null.
    static ChessBoardShake* OfScene();

    // With the authored amplitude.
    void StartShake();
    // A jolt in a diagonal direction, and then a shake of half the range.
    void StartPieceShake(MatchThree::CoordinateInt coordinate, float shake_range);

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void Displace(tf::Vec2 from, tf::Vec2 to);

    float shake_ = 1.0f;  // world units from side to side
    float setShake_ = 0.0f;
    bool shakeSwitch_ = false;
    bool oddFrame_ = false;
    tf::Vec3 originalPos_{0.0f};
};
