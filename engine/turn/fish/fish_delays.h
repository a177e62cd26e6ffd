// The timed effects of fish: the splash at the start, the flight, and the three combinations.
#pragma once

#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/board/records.h"
#include "engine/turn/effects/match_effect_delay.h"

namespace MatchThree {

class Pieces;

// The fish of one launch, which all land together.
struct FishMatchDelay : MatchEffectDelay {
    // A flight has no origin of its own, hence the -1 for column and row: each fish carries its
    // start and its target.
    explicit FishMatchDelay(float flyTime) : MatchEffectDelay(-1, -1, flyTime, DelayMatch_Fish) {}

    std::vector<FishFlyInfo> FishFlyList;

    // Stores a copy, so the target has to be written into the fish before it is added.
    void increaseFishFly(const FishFlyInfo& fish) { FishFlyList.push_back(fish); }
};

struct FishRoundMatchDelay : MatchEffectDelay {
    FishRoundMatchDelay(int column, int row, MatchThree::FishMixType mix)
        : MatchEffectDelay(column, row, MatchConfig::Cof_FishRoundWaitTime, DelayMatch_FishRound, MatchType_FishRound),
          FishMixType(mix) {}

    // Also handed to the flight, whose fish avoid these cells as targets.
    std::vector<CoordinateInt> matchPosList;
    // Decides how many cells are splashed, how many fences are tried and how long the flight
    // takes.
    MatchThree::FishMixType FishMixType;
};

// Holds both specials by plain pointer without owning them. They must stay alive through the wait,
// because the handler reads their colour and effect at its end.
struct FishWithLineMatchDelay : MatchEffectDelay {
    FishWithLineMatchDelay(Pieces* fish, Pieces* line, int centerColumn, int centerRow)
        : MatchEffectDelay(centerColumn, centerRow, MatchConfig::Cof_FishWithLineWaitTime_1, DelayMatch_FishWithLine),
          fishPieces(fish),
          linePieces(line) {}

    Pieces* fishPieces;
    Pieces* linePieces;
};

struct FishWithFishMatchDelay : MatchEffectDelay {
    FishWithFishMatchDelay(Pieces* fishA, Pieces* fishB, int centerColumn, int centerRow)
        : MatchEffectDelay(centerColumn, centerRow, MatchConfig::Cof_FishWithFishWaitTime_1, DelayMatch_FishWithFish),
          fishPiecesA(fishA),
          fishPiecesB(fishB) {}

    Pieces* fishPiecesA;
    Pieces* fishPiecesB;
};

// The centre, not the cell of either special, is where the fish will start.
struct FishWithBombMatchDelay : MatchEffectDelay {
    FishWithBombMatchDelay(Pieces* fish, Pieces* bomb, int centerColumn, int centerRow)
        : MatchEffectDelay(centerColumn, centerRow, MatchConfig::Cof_FishWithBombWaitTime_1, DelayMatch_FishWithBomb),
          fishPieces(fish),
          bombPieces(bomb) {}

    Pieces* fishPieces;
    Pieces* bombPieces;
};

}  // namespace MatchThree
