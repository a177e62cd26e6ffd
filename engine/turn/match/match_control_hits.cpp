// The few operations in which every removal ends: a cell, a piece or an item is hit.
#include <algorithm>

#include "engine/board/board_queries.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/item_fence_control.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {
namespace {

// Both states count. A walnut that loses a level starts its recovery while its match state stays
// none, so a test of the match state alone would let a second hit through before the recovery
// ends.
bool isIdle(const BlockBase& block) {
    return block.isMatchStateNone() && block.isMatchRecoverStateNone();
}

// The listed types splash whatever the way of the match. Any other type, a normal chain included,
// splashes only when the way is the hammer.
bool splashesNeighbours(const MatchInfoDef& matchInfo) {
    switch (matchInfo.matchType) {
        case MatchType_Horizontal:
        case MatchType_Vertical:
        case MatchType_Fish:
        case MatchType_FishRound:
        case MatchType_Bomb:
        case MatchType_Color:
        case MatchType_BombWithBomb:
        case MatchType_Balloon:
        case MatchType_MagicStone:
        case MatchType_MagicBox: return true;
        default: return matchInfo.matchWay == MatchWay_HammerItem;
    }
}

// A hit on any quarter of a fruit dish or a jelly bomb counts on its owner.
ItemBase& ownerOf(ItemBase& item) {
    if (auto* dish = item.as<ItemFruitDish>()) return dish->reality();
    if (auto* bomb = item.as<ItemJellyBomb>()) return bomb->reality();
    return item;
}

}  // namespace

// The returned block is the one that the cell offered, which need not have been hit: a piece is
// returned even when it refuses effects. Null means a cell outside the zone, or one with neither
// an item nor a piece that may be hit now. The match info is taken by reference because the jam
// step can change it for the next cell of a line.
BlockBase* MatchControl::fixedPosHappenEffectMatch(MatchInfoDef& matchInfo, int column, int row, bool ignoreDrop) {
    if (!level.isMatchZoneColumnRow(column, row)) return nullptr;
    // Jam comes before the hit, so it judges the cell by the piece and items that stood there when
    // the effect arrived. It runs even when nothing in the cell can then be hit.
    handleEffectMatchCreateJam(column, row, matchInfo, false);

    const MatchItem& stack = level.itemsAt(column, row);
    ItemBase* item = stack.isHaveTopOrderItem() ? stack.getTopOrderItem() : stack.getPiecesOrderItem();
    if (!item) {
        Pieces* pieces = level.piecesAt(column, row);
        // A piece that is still dropping is passed over unless ignoreDrop is set, and the bottom
        // item is tried in its place.
        if (pieces && (ignoreDrop || pieces->isDropStateNone())) {
            if (pieces->couldMatchByEffect()) tryMakePiecesMatch(pieces, matchInfo);
            return pieces;
        }
        item = stack.getBottomOrderItem();
    }
    if (item && item->itemNeedEffectMatch()) itemIntoMatchStart(item, matchInfo);
    return item;
}

void MatchControl::hitFences(const MatchInfoDef& matchInfo, CoordinateInt cell) {
    ItemFenceControl::getInstance()->tryMatchItemFence(matchInfo, cell.column, cell.row,
                                                       MatchDefine::FourCoorDirectionList);
}

void MatchControl::hitCellAndFences(MatchInfoDef& matchInfo, CoordinateInt cell) {
    // The result is dropped, so the fences round the cell are tried even when the cell held
    // nothing to hit.
    fixedPosHappenEffectMatch(matchInfo, cell.column, cell.row, true);
    hitFences(matchInfo, cell);
}

// Returns the item under the piece if that was hit, else the cover that took the blow. Null is no
// sign of failure: it also comes back when the piece alone was hit.
ItemBase* MatchControl::tryMakePiecesMatch(Pieces* pieces, const MatchInfoDef& matchInfo) {
    if (!pieces || !isIdle(*pieces)) return nullptr;
    const bool automatic = matchInfo.matchWay == MatchWay_Auto;
    // The lock stops effects only; a normal chain or an automatic hit goes through it.
    if (pieces->isBeEffectMatchLocked() && matchInfo.matchType != MatchType_Normal && !automatic) return nullptr;

    // A cover takes the blow for its piece, except that an automatic hit takes both.
    ItemBase* hit = level.itemsAt(pieces->cell()).getTopOrderItem();
    // A cover that is already matching shields nothing more, so the blow passes on to the piece.
    if (hit && !hit->isMatchStateNone()) hit = nullptr;
    if (hit) itemIntoMatchStart(hit, matchInfo);
    if (!hit || automatic) {
        if (ItemBase* bottom = hitPiecesAndBottom(*pieces, matchInfo)) hit = bottom;
    }

    // The splash is noted even when a cover took the blow, since only the piece's cell and the
    // match type matter here.
    if (!pieces->isObstaclePieces() && splashesNeighbours(matchInfo)) {
        effectRoundRecordList.push_back({pieces->Column, pieces->Row, matchInfo.matchType});
    }
    return hit;
}

// Returns the item under the piece when that was hit too.
ItemBase* MatchControl::hitPiecesAndBottom(Pieces& pieces, const MatchInfoDef& matchInfo) {
    // A piece that is being combined is not started here, yet the item under it is still hit.
    if (!pieces.BeInCombining) {
        piecesIntoMatchStart(&pieces, matchInfo);
        if (pieces.PiecesType == PiecesType_Liquorice && matchInfo.matchType == MatchType_NormalRound &&
            isFirstNormalMatch && MatchConfig::Cof_ObstacleControl == 1) {
            level.HavePiecesObstacleMatched = true;
        }
    }

    ItemBase* bottom = level.itemsAt(pieces.cell()).getBottomOrderItem();
    // An obstacle piece shields what lies under it, and an item already matching is not hit or
    // returned again.
    if (pieces.isObstaclePieces() || (bottom && !bottom->isMatchStateNone())) bottom = nullptr;
    if (bottom) itemIntoMatchStart(bottom, matchInfo);

    // A chain of balloons bursts once, as a whole.
    if (pieces.PiecesType == PiecesType_Balloon && matchInfo.matchType != MatchType_Normal) {
        createBalloonBombMatch(&pieces, 0.0f);
    }
    return bottom;
}

// An idle piece goes one of three ways: a gift is over at once and is queued, a walnut with levels
// to spare loses one and recovers, and the rest start matching with a timer. The score is asked
// for in all three.
void MatchControl::piecesIntoMatchStart(Pieces* pieces, const MatchInfoDef& matchInfo) {
    if (!pieces || !isIdle(*pieces)) return;
    const bool inCombination = matchInfo.matchWay == MatchWay_SwapEffect;

    if (pieces->EffectType() == PiecesEffect_Gift) {
        pieces->MatchState = MatchState_MatchOver;
        level.giftPiecesMatchNoneHandleList.push_back(pieces);
    } else if (pieces->PiecesType == PiecesType_Walnut && pieces->ItemLevel() >= 2) {
        // A walnut of level 3 drops to 2, then to 1; the third hit finds level 1 and takes the
        // last branch.
        pieces->changePiecesLevel(pieces->ItemLevel() - 1);
        pieces->MatchRecoverState = MatchRecover_Ing;
        pieces->MatchRecoverTime = MatchConfig::Cof_MatchRecoverTime_Walnut;
    } else {
        const bool twoColorBombs = inCombination && matchInfo.effectSwapType == EffectSwap_ColorWithColor;
        pieces->MatchState = MatchState_Matching;
        pieces->MatchProcessTime =
            twoColorBombs ? MatchConfig::Cof_ColorWithColorMatchTime : pieces->piecesMatchNeedTime();
    }

    // For the specials of a combination, the combination is their effect.
    if (pieces->couldSwapMatchDirectly() && !inCombination) effectPiecesMatchRecordList.push_back(pieces);
    ScoreControl::getInstance()->singlePiecesMatchGetScore(matchInfo, pieces);

    // A chain counts and reports its own pieces.
    if (matchInfo.matchType != MatchType_Normal) {
        // A walnut that only lost a level still has no match state and is not counted, while a
        // gift, being over, is.
        if (!pieces->isMatchStateNone()) countCollectedPieces(*pieces, matchInfo.matchWay);
        if (!inCombination && pieces->EffectType() != PiecesEffect_Color) {
            post(MsgPiecesMatch(pieces, matchInfo.matchType, matchInfo.matchWay));
        }
    }
    if (pieces->Tag == 1) eraseFirst(_autoMatchList, pieces);
}

// Counts a piece for the missions and for the charge of the skills.
void MatchControl::countCollectedPieces(Pieces& pieces, MatchWayEnum matchWay) {
    if (level.completeNormalPiecesCollectMission(pieces.PiecesType, pieces.EffectType(), pieces.Column, pieces.Row,
                                                 matchWay)) {
        pieces.MatchCompleteMission = true;
    }
    level.completeEffectPiecesCollectMission(pieces.EffectType(), pieces.Column, pieces.Row);
    GameDirector::getInstance().completeSkillCollectPieces(&pieces);
}

void MatchControl::piecesIntoMatchOfSwapEffect(Pieces* pieces, MatchTypeEnum matchType, EffectSwapEnum effectSwapType) {
    // Going through the common entry keeps covers and effect locks in force. The swap way then
    // keeps the piece from recording its own effect or posting its own message.
    tryMakePiecesMatch(pieces, MatchInfoDef(matchType, MatchWay_SwapEffect, effectSwapType));
}

void MatchControl::itemIntoMatchStart(ItemBase* item, const MatchInfoDef& matchInfo) {
    // Null is accepted, so callers can pass on the result of a lookup unchecked.
    if (!item || !isIdle(*item) || item->ItemLevel() < 1 || item->isBeMatchLocked()) return;

    const bool takesAll = matchInfo.matchType == MatchType_StepToEffect ||
                          (matchInfo.matchWay == MatchWay_Auto && item->OrderType == OrderType_Top);
    const int levelBefore = item->ItemLevel();
    if (!item->itemMatchDecreaseLevel(takesAll ? kMostItemLevels : 1)) return;
    // The loss is measured on the item that was hit, though its owner is reported. Falling from 3
    // to 1 reports 2, and a hit that leaves this level unchanged still reports 1.
    reportItemHit(ownerOf(*item), matchInfo, std::max(1, levelBefore - item->ItemLevel()));
}

void MatchControl::reportItemHit(ItemBase& item, const MatchInfoDef& matchInfo, int levelsLost) {
    if (item.itemNeedEffectRoundMatch()) needEffectRoundWithHadMatchList.push_back(item.cell());

    // Ice under a chain is scored with the chain.
    if (matchInfo.matchType != MatchType_Normal || item.ItemType != ItemType_IceCake) {
        ScoreControl::getInstance()->itemMatchGetScore(matchInfo, &item, item.Column, item.Row, levelsLost);
    }
    level.completeItemMatchMission(&item, item.Column, item.Row);
    postItemMatch(&item, matchInfo.matchType);

    // An item with levels left keeps its record. A finished dish takes the records of its related
    // quarters with it.
    if (item.ItemLevel() == 0 && item.MatchState == MatchState_Matching) {
        level.removeElementRecord(&item);
        if (const auto* dish = item.as<ItemFruitDish>()) {
            for (const ItemFruitDish* quarter : dish->getRelatedFruitDish()) level.removeElementRecord(quarter);
        }
    }

    // These marks are set by a hit that only lowers the level too, not just by a removal.
    switch (item.ItemType) {
        case ItemType_Chocolate: level.HadChocolateMatched = true; break;
        case ItemType_WhiteChoc: level.HadWhiteChocMatched = true; break;
        case ItemType_Marshmallow_Lump:
        case ItemType_Marshmallow_Net: level.HadMarshmallowMatched = true; break;
        case ItemType_MagicStone: checkMagicStoneShowMagic(item.as<ItemMagicStone>()); break;
        default: break;
    }
}

ItemBase* MatchControl::tryMatchFlyAtColumnRow(int column, int row, const MatchInfoDef& matchInfo) {
    ItemBase* fly = level.itemsAt(column, row).getFixedTypeItem(Ele_Fly);
    itemIntoMatchStart(fly, matchInfo);
    // The fly is returned even if it was locked or busy and the hit did nothing; null means that
    // the cell has none.
    return fly;
}

// A covered piece is no target at all here, whereas a direct hit on it would be passed to its
// cover.
bool MatchControl::isPiecesCouldAimedByColorEffect(const Pieces* pieces) const {
    return pieces && pieces->isMatchStateNone() && !pieces->BeInSwapping && !pieces->BeInCombining &&
           !pieces->isBeEffectMatchLocked() && pieces->isCouldNormalMatchType() &&
           !level.itemsAt(pieces->cell()).isHaveOverCoverPieces();
}

}  // namespace MatchThree
