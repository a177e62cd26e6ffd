// Takes a collected piece or obstacle to its mission on the panel.
#pragma once

#include "engine/board/enums/mission_enums.h"
#include "platform/scene/node.h"

// Seconds from the board to the mission panel.
constexpr float kMissionFlyTime = 0.8f;
// What flies to a mission ends at this scale.
constexpr float kMissionArrivalScale = 0.8f;

struct CollectFlight {
    MatchThree::MissionTypeEnum mission = MatchThree::Mission_None;
    // In the space of the node's parent.
    tf::Vec3 start{0.0f};
    // Seconds before it leaves.
    float delay = 0.0f;
    bool shrinks = true;
    // Seconds before it begins to shrink.
    float shrinkDelay = 0.0f;
};

// On arrival the pooled node is released and the scripts are told. The caller sets the sorting order. Answers false,
// and leaves the node alone, when the scripts name no target.
bool FlyToMission(tf::Node& node, const CollectFlight& flight);
