/*
 * Turns matches, hits, swapped combinations and leftover moves into points. Fixed values come from
 * two tables, one by special effect and one by combination, and the kind of hit supplies a
 * multiplier for items and ordinary pieces. Each scoring method works out its own sum and passes
 * it to award, which alone changes the current score and appends the record of where the points
 * were earned. Chains and combinations are scored as a whole, so the method for single pieces
 * leaves their hits out.
 */
#include "engine/turn/score/common_score_control.h"

#include <algorithm>
#include <limits>

#include "engine/turn/match/match_chain.h"
#include "engine/turn/match/match_info_def.h"

namespace MatchThree {
namespace {

constexpr int kPlainPiecePoints = 10;
constexpr int kObstaclePiecePoints = 100;
constexpr int kCollectablePoints = 10000;
constexpr int kRemainingMovePoints = 2500;

struct SpecialPoints {
    PiecesEffectType effect = PiecesEffect_None;
    int created = 0;  // for the chain that makes it
    int inChain = 0;  // for a chain that it is part of
    int struck = 0;   // when anything else sets it off
};

// An effect without a row earns nothing in any column. A vertical special brings 20 to the chain
// that makes it and 200 when a later chain contains it or something else strikes it.
constexpr SpecialPoints kSpecialPoints[] = {
    {PiecesEffect_Fish, 20, 0, 0},     {PiecesEffect_Vertical, 20, 200, 200}, {PiecesEffect_Horizontal, 20, 200, 200},
    {PiecesEffect_Bomb, 30, 250, 250}, {PiecesEffect_Color, 60, 0, 300},      {PiecesEffect_Chameleon, 0, 100, 0},
};

struct CombinationPoints {
    EffectSwapEnum type = EffectSwap_None;
    int points = 0;
    float multiplier = 1.0f;  // for hits of MatchType_SwapEffect
};

// The points are paid once for the swap itself, while the multiplier applies to what the swap then
// hits.
constexpr CombinationPoints kCombinationPoints[] = {
    {EffectSwap_LineWithLine, 500, 1.0f},    {EffectSwap_BombWithLine, 1000, 2.0f},
    {EffectSwap_BombWithBomb, 1500, 2.5f},   {EffectSwap_FishWithLine, 500, 1.0f},
    {EffectSwap_FishWithBomb, 1000, 1.0f},   {EffectSwap_FishWithFish, 500, 1.0f},
    {EffectSwap_ColorWithNormal, 300, 2.5f}, {EffectSwap_ColorWithHor, 2000, 3.0f},
    {EffectSwap_ColorWithVer, 2000, 3.0f},   {EffectSwap_ColorWithBomb, 2500, 3.0f},
    {EffectSwap_ColorWithFish, 2000, 1.0f},  {EffectSwap_ColorWithColor, 5000, 3.0f},
};

// A missing row gives zeros, so callers need no check of their own.
SpecialPoints pointsOf(PiecesEffectType effect) {
    const auto* row = std::ranges::find(kSpecialPoints, effect, &SpecialPoints::effect);
    return row == std::end(kSpecialPoints) ? SpecialPoints() : *row;
}

// A missing row gives no points and a multiplier of 1, which leaves a hit's value unchanged.
CombinationPoints pointsOf(EffectSwapEnum type) {
    const auto* row = std::ranges::find(kCombinationPoints, type, &CombinationPoints::type);
    return row == std::end(kCombinationPoints) ? CombinationPoints() : *row;
}

float multiplierOf(MatchTypeEnum type) {
    switch (type) {
        case MatchType_Horizontal:
        case MatchType_Vertical:
        case MatchType_Fish:
        case MatchType_FishRound: return 1.5f;
        case MatchType_Bomb: return 2.0f;
        case MatchType_Color: return 2.5f;
        case MatchType_BombWithBomb: return 4.0f;
        case MatchType_ColorWithColor: return 5.0f;
        default: return 1.0f;
    }
}

// The order of the tests matters: a chameleon has an effect but is paid like an obstacle, so it
// must be caught before the table is read. Collectables and specials have flat values that ignore
// the multiplier. A bomb hit gives 2.0 * 10 = 20 for a plain piece, but a struck line special
// stays at 200.
float singlePiecePoints(const Pieces& pieces, float multiplier) {
    if (pieces.isCollectionTypePieces()) return kCollectablePoints;
    if (pieces.isObstaclePieces() || pieces.EffectType() == PiecesEffect_Chameleon) {
        return multiplier * kObstaclePiecePoints;
    }
    if (pieces.isEffectNone()) return multiplier * kPlainPiecePoints;
    return static_cast<float>(pointsOf(pieces.EffectType()).struck);
}

}  // namespace

// The combination outranks the kind of hit. For a bomb swapped with a line, a hit of
// MatchType_SwapEffect counts 2.0 from the table and its other hits count 3.5. Only a hit outside
// any combination is valued by its own type.
float CommonScoreControl::getBonusOfMatchTyep(const MatchInfoDef& matchInfo) {
    if (matchInfo.matchType == MatchType_SwapEffect) return pointsOf(matchInfo.effectSwapType).multiplier;
    switch (matchInfo.effectSwapType) {
        case EffectSwap_None: break;
        case EffectSwap_LineWithLine: return 3.0f;
        case EffectSwap_BombWithLine: return 3.5f;
        default: return 1.0f;
    }
    return matchInfo.matchWay == MatchWay_CrossMatchItem ? 1.0f : multiplierOf(matchInfo.matchType);
}

// Four pieces that make a vertical special at a bonus of 2 give a base of 40 - 10 = 30 and an
// extra of 20, so 20 + 30 * 2 = 80. At a bonus of 0 only the extra is left.
void CommonScoreControl::normalMatchGetScore(int matchBonus, MatchChain& chain, std::span<ItemBase* const> matchItems) {
    // Only the base grows with the cascade.
    double base = kPlainPiecePoints * static_cast<double>(chain.getPiecesList().size());
    int extra = 0;
    if (chain.CombineEffectPieces) {
        // The piece that becomes the special is paid by its creation points instead of the plain
        // 10.
        base -= kPlainPiecePoints;
        extra += pointsOf(chain.CombineEffectPieces->EffectType()).created;
    }
    for (const Pieces* pieces : chain.getPiecesList()) {
        // The new special already carries its effect, so without this test it would also be paid
        // as a special used up by the chain.
        if (pieces == chain.CombineEffectPieces || pieces->isEffectNone()) continue;
        base -= kPlainPiecePoints;
        // The special's value replaces its plain points. A fish is worth 0 here, so three pieces
        // with one fish among them have a base of 20.
        extra += pointsOf(pieces->EffectType()).inChain;
    }
    for (const ItemBase* item : matchItems) {
        if (item->ItemType == ItemType_IceCake) base += item->MatchBaseScore;
    }
    award(chain.getShowScorePos(), extra + base * matchBonus);
}

void CommonScoreControl::itemMatchGetScore(const MatchInfoDef& matchInfo, ItemBase* item, int column, int row,
                                           int matchDecreaseLevel) {
    // A lamp earns nothing while it still has a level left.
    if (item->ItemType == ItemType_Lamp && item->ItemLevel() > 0) return;
    const float multiplier = item->ItemType == ItemType_Egg ? 1.0f : getBonusOfMatchTyep(matchInfo);
    // A hit that takes several levels at once is paid for each: a base score of 100, two levels
    // and a multiplier of 1.5 give 300.
    const float points = multiplier * static_cast<float>(item->MatchBaseScore) * static_cast<float>(matchDecreaseLevel);
    const bool underPieces = item->OrderType == OrderType_None || item->OrderType == OrderType_Bottom;
    award({column, row}, points, underPieces ? ScoreOrder_Bottom : ScoreOrder_Top);
}

void CommonScoreControl::singlePiecesMatchGetScore(const MatchInfoDef& matchInfo, Pieces* pieces) {
    // Chains and swapped specials are scored as a whole.
    if (matchInfo.matchWay == MatchWay_SwapEffect || matchInfo.matchType == MatchType_Normal) return;
    award(pieces->cell(), singlePiecePoints(*pieces, getBonusOfMatchTyep(matchInfo)));
}

void CommonScoreControl::swapEffectGetScore(EffectSwapEnum effectSwapType, Pieces* piecesA, Pieces* piecesB) {
    // Shown at the left one of the two cells, or the upper.
    CoordinateInt cell = piecesA ? piecesA->cell() : kNoCell;
    // Rows count upwards, so of two cells in one column the larger row is the upper one.
    if (piecesB && (piecesB->Column < cell.column || (piecesB->Column == cell.column && piecesB->Row > cell.row))) {
        cell = piecesB->cell();
    }
    award(cell, pointsOf(effectSwapType).points);
}

void CommonScoreControl::clearStepGetScore(int column, int row) {
    award({column, row}, kRemainingMovePoints);
}

// Sums below 1 change nothing and leave no record. Fractions are cut off, so 37.5 adds 37.
void CommonScoreControl::award(CoordinateInt cell, double points, ScoreOrderEnum order) {
    if (points < 1.0) return;
    // A level may give an obstacle any level at all; the score stops at the top of its range.
    const double room = std::numeric_limits<int>::max() - std::max<int>(dataPool.CurrentScore, 0);
    const int whole = static_cast<int>(std::min(points, room));
    dataPool.CurrentScore += whole;
    dataPool.scoreRecordList.push_back({cell.column, cell.row, whole, order});
}

}  // namespace MatchThree
