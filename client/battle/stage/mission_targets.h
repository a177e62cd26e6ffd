// Where the things that a battle collects fly to, and the word to the scripts when they arrive.
#pragma once

#include <optional>

#include "engine/board/enums/mission_enums.h"
#include "platform/base/math.h"

// Nothing, logged, when the scripts have not said.
std::optional<tf::Vec3> MissionTargetPosition(MatchThree::MissionTypeEnum mission);
// Tells the scripts that one has arrived.
void ReportTargetComplete(MatchThree::MissionTypeEnum mission);
