// The timed effects that obstacles set off.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/turn/effects/match_effect_delay.h"

namespace MatchThree {

class ItemBase;
struct ItemJellyBomb;
struct ItemJellyCake;
struct ItemMagicStone;

// The strike of a magic box at one cell.
struct SingleMatchDelay : MatchEffectDelay {
    SingleMatchDelay(int column, int row, float timeSet)
        : MatchEffectDelay(column, row, timeSet, DelayMatch_Single, MatchType_MagicBox) {}

    // The piece held from falling until the strike lands; 0 when none.
    uint64_t TargetPiecesID = 0;
};

struct BalloonMatchDelay : MatchEffectDelay {
    enum class Stage { Start, Burst, Release };

    BalloonMatchDelay(int column, int row, float posX, float posY, float timeSet)
        : MatchEffectDelay(column, row, timeSet, DelayMatch_BalloonBomb, MatchType_Balloon), posX(posX), posY(posY) {}

    // Where the balloon was, in board space.
    float posX;
    float posY;
    // The balloon that carries a special, held from falling until the burst; 0 when none.
    uint64_t lockDropPiecesID = 0;
    Stage MatchProcessTag = Stage::Start;
    // The neighbours that the burst has hit, and holds against refilling.
    std::vector<CoordinateInt> burstPosList;
};

// Square rings grow from a 2x2 obstacle, each corner sweeping its own quadrant. The start cell is the top-left one.
struct JellyMatchDelay : MatchEffectDelay {
    // Corners come in the order left top, right top, right bottom, left bottom; this is each one's outward diagonal.
    static constexpr std::array<CoordinateInt, 4> spreadBaseList{{{-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

    std::array<CoordinateInt, 4> cornerPosList;
    // The corner's quadrant has run off the match zone.
    std::array<bool, 4> completeList{};
    // Rings already hit.
    int MatchTimes = 0;

protected:
    JellyMatchDelay(int column, int row, float timeSet, DelayMatchTypeEnum type, MatchTypeEnum hit)
        : MatchEffectDelay(column, row, timeSet, type, hit),
          cornerPosList{{{column, row}, {column + 1, row}, {column + 1, row - 1}, {column, row - 1}}} {}
};

struct JellyCakeBombMatchDelay : JellyMatchDelay {
    JellyCakeBombMatchDelay(int column, int row, ItemJellyCake* jellyCake, float timeSet)
        : JellyMatchDelay(column, row, timeSet, DelayMatch_JellyCakeBomb, MatchType_JellyCakeBomb),
          JellyCake(jellyCake) {}

    // The owner quarter.
    ItemJellyCake* JellyCake;
};

struct JellyBombBombMatchDelay : JellyMatchDelay {
    JellyBombBombMatchDelay(int column, int row, ItemJellyBomb* jellyBomb, float timeSet)
        : JellyMatchDelay(column, row, timeSet, DelayMatch_JellyBombBomb, MatchType_JellyBombBomb),
          JellyBomb(jellyBomb) {}

    // The owner quarter.
    ItemJellyBomb* JellyBomb;
};

struct MagicStoneMatchDelay : MatchEffectDelay {
    MagicStoneMatchDelay(int column, int row, ItemMagicStone* magicStone, float durationTime, float timeSet)
        : MatchEffectDelay(column, row, timeSet, DelayMatch_MagicStone, MatchType_MagicStone),
          magicStone(magicStone),
          DurationTime(durationTime) {}

    ItemMagicStone* magicStone;
    // The cells have been hit.
    bool BombComplete = false;
    // Seconds until the stone may be hit again, counted from the record's creation.
    float DurationTime;
    std::vector<CoordinateInt> willMatchList;
    // The stones whose blasts, one after another, have set this one off.
    std::vector<const ItemBase*> causes;
};

}  // namespace MatchThree
