// Reads a level text (docs/levels.md) into the board, or previews one without loading it.
#pragma once

#include <string_view>

#include "engine/board/enums.h"
#include "engine/board/level/level_error.h"
#include "engine/board/support/ordered_map.h"

namespace MatchThree {

class MatchDataPool;

// The target of a chocolate or marshmallow mission that stands for all that the board holds.
inline constexpr int kWholeBoardTarget = 999;

// A malformed text throws LevelError, and leaves the board or the map as far as it got.
class LevelDataLoader {
public:
    using ElementCounts = OrderedMap<MyElement, int>;

    explicit LevelDataLoader(MatchDataPool& level) : _level(level) {}

    // False, with nothing changed, for a blank or null text.
    bool loadLevelFromDataString(std::string_view dataString);

    // The previews add to the caller's map.

    // One count for each mention of a kind. Ice-box rules, version 3 drop rules and random groups are not seen.
    static void loadElementTypeWithData(std::string_view dataString, ElementCounts& elementTypeList);
    // The entries of "element" only.
    static void loadElementCountOnChessBoardWithData(std::string_view dataString, ElementCounts& elementTypeList);
    // The targets as a player is told them. Unlike in loading, a repeated kind adds up, and jam on the board is taken
    // off its target.
    static void loadMissionWithData(std::string_view dataString, OrderedMap<MissionTypeEnum, int>& missionList);
    static void AddElementDic(ElementCounts& elementTypeList, MyElement element) { ++elementTypeList[element]; }

private:
    MatchDataPool& _level;
    int dataVersion = 0;
};

}  // namespace MatchThree
