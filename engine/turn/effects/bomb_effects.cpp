// The bomb, and the blast that it shares with two bombs and with the bomb booster.
#include <algorithm>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

// The blast is always the configured range, whatever Cof_BombMatchHandleType says: a single bomb has no rings.
BombMatchDelay& MatchControl::effectBombPiecesMatch(int beginColumn, int beginRow) {
    auto& bomb = startEffect<BombMatchDelay>(beginColumn, beginRow, MatchConfig::Cof_BombMatchWaitTime_1);
    const CoordinateInt center = bomb.origin();
    forbidFill(center);
    bomb.bombMatchList = blastCells(center, MatchConfig::Cof_Match_Bomb_Range);

    const Pieces* pieces = level.piecesAt(center);
    bomb.matchInfo.attackJam =
        hasJam(center) && !(pieces && pieces->isBreakJamSpread()) && !level.itemsAt(center).isHaveBreakJamSpread();
    post(MsgBombMatch(beginColumn, beginRow, bomb.bombMatchList));
    return bomb;
}

// A range is a flat list of column and row offsets.
std::vector<CoordinateInt> MatchControl::blastCells(CoordinateInt center, std::span<const int> range) const {
    // Off any board still, but safe to add to a cell.
    const auto bounded = [](int offset) { return std::clamp(offset, -1'000'000, 1'000'000); };
    auto offsets = spareNeighbours_.lend();
    for (size_t i = 0; i + 1 < range.size(); i += 2) offsets->emplace_back(bounded(range[i]), bounded(range[i + 1]));
    return tilesAround(center, *offsets);
}

void MatchControl::handleBombDelayMatch(BombMatchDelay& bomb, float dTime) {
    if (bomb.countDown(dTime)) stepBlast(bomb, MatchConfig::Cof_BombMatchWaitTime_2);
}

void MatchControl::stepBlast(BlastMatchDelay& blast, float releaseWait) {
    if (blast.MatchProcessTag == BlastMatchDelay::Stage::Release) return releaseBlast(blast);
    hitBlastCells(blast.matchInfo, blast.bombMatchList, true);
    blast.MatchProcessTag = BlastMatchDelay::Stage::Release;
    blast.DelayTime = releaseWait;
}

void MatchControl::releaseBlast(BlastMatchDelay& blast) {
    allowFill(blast.origin());
    for (CoordinateInt cell : blast.bombMatchList) allowFill(cell);
    blast.MatchComplete = true;
}

// The caller gives the cells back to the refill later.
void MatchControl::hitBlastCells(MatchInfoDef& matchInfo, std::span<const CoordinateInt> cells, bool highlighted) {
    for (CoordinateInt cell : cells) {
        if (highlighted) highlight(cell, matchInfo.matchType);
        forbidFill(cell);
        hitCellAndFences(matchInfo, cell);
    }
}

}  // namespace MatchThree
