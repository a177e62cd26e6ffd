/*
 * Passes the views' questions and reports about missions to the callbacks of the current stage,
 * and throws through Stage() when there is none.
 */
#include "client/battle/stage/mission_targets.h"

#include "client/battle/stage/battle_stage.h"
#include "client/shell/log/log.h"
#include "platform/base/event.h"

using namespace MatchThree;
using tf::Vec3;

std::optional<Vec3> MissionTargetPosition(MissionTypeEnum mission) {
    const std::optional<Vec3> position = Stage().TargetPosition(mission);
    if (!position) Log::LogError("[battle] onGetTargetPosition is not set");
    return position;
}

// The 1 is a count, so three arrivals take three calls.
void ReportTargetComplete(MissionTypeEnum mission) {
    tf::CallCopy(Stage().onTargetComplete, mission, 1);
}
