// The boosters that hit the board: hammer, cross, bomb and the four random cells.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

constexpr int kRandomMatchCells = 4;

// The border of a square, column by column from the left.
CellList ringOffsets(int radius) {
    CellList offsets;
    for (int column = -radius; column <= radius; ++column) {
        for (int row = -radius; row <= radius; ++row) {
            // A cell is on the border when the larger of its two distances equals the radius: 8
            // cells for radius 1, 16 for radius 2.
            if (std::max(std::abs(column), std::abs(row)) == radius) offsets.emplace_back(column, row);
        }
    }
    return offsets;
}

}  // namespace

bool MatchControl::checkHammerEnableAtColumnRow(int column, int row) const {
    if (!level.isMatchZoneColumnRow(column, row)) return false;
    const Pieces* pieces = level.piecesAt(column, row);
    // A collection piece by itself does not take the hammer, but an item on its cell that needs a
    // hit does.
    return level.itemsAt(column, row).isHaveNeedEffectMatchItem() || (pieces && !pieces->isCollectionTypePieces());
}

bool MatchControl::handleHammerMatch() {
    if (!hammerMatchPos) return false;
    // The request is cleared before the hit, so one use of the booster strikes once.
    const auto [column, row] = *std::exchange(hammerMatchPos, std::nullopt);
    MatchInfoDef matchInfo(MatchType_None, MatchWay_HammerItem);
    fixedPosHappenEffectMatch(matchInfo, column, row, false);
    return true;
}

bool MatchControl::handleCrossMatch() {
    if (!crossMatchPos) return false;
    const auto [column, row] = *std::exchange(crossMatchPos, std::nullopt);
    MatchInfoDef matchInfo(MatchType_None, MatchWay_CrossMatchItem);
    // The chosen cell is hit here directly; the row and the column then start from it as effects
    // of their own.
    fixedPosHappenEffectMatch(matchInfo, column, row, false);
    effectHorizontalPiecesMatch(column, row, EffectSwap_None, MatchWay_CrossMatchItem);
    effectVerticalPiecesMatch(column, row, EffectSwap_None, MatchWay_CrossMatchItem);
    return true;
}

bool MatchControl::handleBombPropMatch() {
    if (!bombPropMatchPos) return false;
    const auto [column, row] = *std::exchange(bombPropMatchPos, std::nullopt);
    effectBombPropMatch(column, row);
    return true;
}

// Sets the blast up without hitting anything; handleBombPropDelayMatch does that when the
// countdown ends.
BombPropMatchDelay& MatchControl::effectBombPropMatch(int beginColumn, int beginRow) {
    auto& bomb = startEffect<BombPropMatchDelay>(beginColumn, beginRow, MatchConfig::Cof_BombPropMatchWaitTime_1);
    const CoordinateInt center = bomb.origin();
    forbidFill(center);
    bomb.matchInfo.attackJam = hasJam(center);

    const CellList inner = tilesAround(center, ringOffsets(1));
    const CellList outer = tilesAround(center, ringOffsets(2));
    // The full list, at most 1 + 16 + 8 cells, is filled even when the rings do the hitting,
    // because releaseBlast gives the cells back to the refill from it.
    bomb.bombMatchList = {center};
    bomb.bombMatchList.insert(bomb.bombMatchList.end(), outer.begin(), outer.end());
    bomb.bombMatchList.insert(bomb.bombMatchList.end(), inner.begin(), inner.end());
    // For any other handle type the rings stay empty, which tells handleBombPropDelayMatch to hit
    // the whole list at once.
    if (MatchConfig::Cof_BombPropMatchHandleType == 0) bomb.bombPropMatchOneByOneList = {{center}, inner, outer};
    return bomb;
}

void MatchControl::handleBombPropDelayMatch(BombPropMatchDelay& bomb, float dTime) {
    if (!bomb.countDown(dTime)) return;
    if (bomb.MatchProcessTag == BlastMatchDelay::Stage::Release) return releaseBlast(bomb);

    const std::vector<CellList>& rings = bomb.bombPropMatchOneByOneList;
    // MatchTimes is the index of the next ring: 0 is the centre, 1 the inner ring and 2 the outer
    // one.
    const CellList& cells = rings.empty() ? bomb.bombMatchList : rings[bomb.MatchTimes];
    hitBlastCells(bomb.matchInfo, cells, rings.empty());
    post(MsgBombPropMatch(cells));

    // After the third ring 3 < 3 fails and the release is next. Without rings 1 < 0 fails at once,
    // so a single hit leads to the same stage.
    if (++bomb.MatchTimes < rings.size()) {
        bomb.DelayTime = MatchConfig::Cof_BombPropMatchGapTime;
    } else {
        bomb.MatchProcessTag = BlastMatchDelay::Stage::Release;
        bomb.DelayTime = MatchConfig::Cof_BombPropMatchWaitTime_2;
    }
}

// The booster aims as a fish would.
const std::vector<CoordinateInt>& MatchControl::useRandomMatchProp() {
    for (int i = 0; i < kRandomMatchCells; ++i) {
        FishFlyInfo search(PiecesType_None, FishMix_None, kNoCell.column, kNoCell.row);
        const CoordinateInt target = fishControl.findTargetPos(search, {});
        // A search that finds nothing is skipped, so fewer than four cells may be listed, or none.
        if (target == kNoCell) continue;
        randomMatchPosList.push_back(target);
        reserveTarget(target);
    }
    // This refers to the member list, which handleRandomPropMatch empties when it starts the
    // effect.
    return randomMatchPosList;
}

bool MatchControl::handleRandomPropMatch() {
    if (randomMatchPosList.empty()) return false;
    // The record takes the cells over and leaves the member empty, so the next call finds no
    // request.
    startEffect<RandomPropMatchDelay>(std::exchange(randomMatchPosList, {}));
    return true;
}

void MatchControl::handleRandomMatchPropDelayMatch(RandomPropMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    for (CoordinateInt cell : record.randomMatchPosList) {
        fixedPosHappenEffectMatch(record.matchInfo, cell.column, cell.row, false);
        // Pairs with the reserveTarget in useRandomMatchProp, and comes after the hit so that the
        // cell stays reserved until then.
        releaseTarget(cell);
    }
    record.MatchComplete = true;
}

}  // namespace MatchThree
