// A level's rules for dropping liquorice, walnuts and ice boxes, whose keys changed with format version 3.
#pragma once

#include <vector>

#include "engine/board/level/level_value.h"
#include "engine/board/records.h"

namespace MatchThree {

std::vector<ElementDropControlData> readDropRules(const LevelValue& root, int dataVersion);

}  // namespace MatchThree
