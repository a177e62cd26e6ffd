// Specials that fire by themselves, one after another, and the bonus that a won level makes of its remaining moves.
#include <algorithm>
#include <cassert>
#include <limits>

#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {
namespace {

// Higher fires first: fish, then the higher rows, then the columns further left.
int firingPriority(const Pieces& pieces) {
    return (pieces.EffectType() == PiecesEffect_Fish ? 1000 : 0) + pieces.Row * 100 - pieces.Column;
}

// Draws even for a table of one entry, but not when the weights add up to nothing.
PiecesEffectType drawEffectForStep() {
    int64_t sum = 0;
    for (const auto& [effect, weight] : MatchConfig::Cof_StepToEffectWeight) sum += weight;
    const int64_t highest = std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max());
    const int pick = MatchDataPool::RandomInt(1, static_cast<int32_t>(highest));

    int64_t total = 0;
    for (const auto& [effect, weight] : MatchConfig::Cof_StepToEffectWeight) {
        total += weight;
        if (total >= pick) return static_cast<PiecesEffectType>(effect);
    }
    return PiecesEffect_Vertical;
}

}  // namespace

bool MatchControl::piecesIntoAutoMatch(Pieces* pieces) {
    if (pieces->Tag == 1) return false;
    pieces->Tag = 1;
    _autoMatchList.push_back(pieces);
    return true;
}

bool MatchControl::couldIntoAutoMatch(CoordinateInt cell) const {
    const Pieces* pieces = level._chessBoard[cell];
    return pieces && pieces->couldSwapMatchDirectly() && pieces->Tag != 1 && pieces->isMatchStateNone() &&
           !level._items[cell].isHaveForbidPiecesNormalMatch();
}

[[maybe_unused]] std::vector<Pieces*> MatchControl::couldIntoAutoMatchNow() const {
    std::vector<Pieces*> found;
    for (CoordinateInt cell : ZoneWalk::byRowsFromTop()) {
        if (couldIntoAutoMatch(cell)) found.push_back(level._chessBoard[cell]);
    }
    return found;
}

// Once every piece found has been queued, none is left to find, and a piece is never unqueued: until the board changes
// at a cell other than by a note there, only the noted cells can hold one. The upkeep of the active cells reads the
// same notes, and keeps the noted cells that hold a special for this look.
void MatchControl::checkCouldAutoMatchPiecesIntoWait() {
    couldIntoAutoMatchList.clear();
    activeCells_.now();
    const BoardStamp stamp = BoardStamp::now();
    const bool noted = autoMatchTaken_.sameZone(stamp) && autoMatchTaken_.changes <= stamp.changes &&
                       activeCells_.notesSpecialsSince(autoMatchTaken_.changes);
    if (noted) {
        // From the top row down, each row from the left.
        const auto fromTop = [](CoordinateInt a, CoordinateInt b) {
            return a.row != b.row ? a.row > b.row : a.column < b.column;
        };
        for (CoordinateInt cell : activeCells_.notedSpecials()) {
            if (couldIntoAutoMatch(cell)) autoMatchCells_.push_back(cell);
        }
        std::ranges::sort(autoMatchCells_, fromTop);
        const auto [last, end] = std::ranges::unique(autoMatchCells_);
        autoMatchCells_.erase(last, end);
        for (CoordinateInt cell : autoMatchCells_) couldIntoAutoMatchList.push_back(level._chessBoard[cell]);
    } else {
        for (CoordinateInt cell : ZoneWalk::byRowsFromTop()) {
            if (couldIntoAutoMatch(cell)) couldIntoAutoMatchList.push_back(level._chessBoard[cell]);
        }
    }
    autoMatchCells_.clear();
    // The upkeep has read every note up to now.
    activeCells_.specialsTaken(stamp.changes);
    autoMatchFound_ = stamp;
    assert(couldIntoAutoMatchList == couldIntoAutoMatchNow() && "a change to the board went uncounted");
}

// Queues what the last look found; if the board has changed since, what is left to find is not known.
bool MatchControl::startMatchCouldAutoMatchPieces(bool resetDelayTime) {
    const BoardStamp stamp = BoardStamp::now();
    autoMatchTaken_ = stamp == autoMatchFound_ ? stamp : BoardStamp{};
    if (couldIntoAutoMatchList.empty()) return false;
    for (Pieces* pieces : couldIntoAutoMatchList) piecesIntoAutoMatch(pieces);
    couldIntoAutoMatchList.clear();
    if (resetDelayTime) AutoMatchTimeGap = 0.0f;
    return true;
}

void MatchControl::updateWaitMatchPieces(float dTime) {
    // A piece that something else has taken can never be hit, and would keep the phase from ending.
    std::erase_if(_autoMatchList,
                  [&](const Pieces* pieces) { return !pieces->isMatchStateNone() || !isOnBoard(pieces); });

    if (!countDownAutoMatchGap(dTime)) return;

    Pieces* next = nullptr;
    for (Pieces* pieces : _autoMatchList) {
        if (!pieces->isDropStateNone() || pieces->BeInCombining) continue;
        if (!next || firingPriority(*pieces) > firingPriority(*next)) next = pieces;
    }
    if (!next) return;
    tryMakePiecesMatch(next, MatchInfoDef(next->getMatchTypeWhenStriked(), MatchWay_Auto));
    AutoMatchTimeGap = MatchConfig::Cof_AutoMatchTimeGap;
}

// True once the pause is over.
bool MatchControl::countDownAutoMatchGap(float dTime) {
    if (AutoMatchTimeGap <= 0.0f) return true;
    AutoMatchTimeGap -= dTime;
    if (AutoMatchTimeGap > 0.0f) return false;
    AutoMatchTimeGap = 0.0f;
    return true;
}

bool MatchControl::checkNeedIntoShowTime() {
    checkCouldAutoMatchPiecesIntoWait();
    return !couldIntoAutoMatchList.empty() || (level.RemainStep > 0 && level.MissionLimitType == MissionLimit_Step);
}

Pieces* MatchControl::clearingOneTimesStep() {
    if (level.RemainStep <= 0) return nullptr;
    level.RemainStep -= 1;

    // From the top row down, each row from the left. The zone's bounds and the grids' cells are read once: a list
    // that grows could otherwise be taken to move them.
    auto candidates = spareCandidates_.lend();
    candidates->reserve(ZoneSize::now().cells());
    const int32_t firstColumn = MatchDataPool::MZ_StartColumn;
    const int32_t lastColumn = MatchDataPool::MZ_EndColumn;
    const int32_t firstRow = MatchDataPool::MZ_StartRow;
    const int32_t lastRow = MatchDataPool::MZ_EndRow;
    assert(level._items.rows() == level._chessBoard.rows() && level._items.columns() == level._chessBoard.columns());
    assert(firstColumn > lastColumn || firstRow > lastRow ||
           (level._chessBoard.contains(firstColumn, firstRow) && level._chessBoard.contains(lastColumn, lastRow)));
    const auto pieceCells = level._chessBoard.begin();
    const auto itemCells = level._items.begin();
    const auto rows = static_cast<size_t>(level._chessBoard.rows());
    for (int32_t row = lastRow; row >= firstRow; --row) {
        for (int32_t column = firstColumn; column <= lastColumn; ++column) {
            const size_t at = static_cast<size_t>(column) * rows + static_cast<size_t>(row);
            Pieces* pieces = pieceCells[at];
            if (pieces && pieces->isBaseColorTypePieces() && pieces->couldBeCombine() &&
                !itemCells[at].isHaveForbidPiecesNormalMatch()) {
                candidates->push_back(pieces);
            }
        }
    }
    if (candidates->empty()) {
        // Nothing on the board changes until the specials fire, so no later move would find a piece either. They go
        // together, or a level with thousands of moves left would count them down for hours.
        level.RemainStep = 0;
        return nullptr;
    }

    Pieces* chosen = (*candidates)[MatchDataPool::randomIndex(candidates->size())];
    chosen->changePiecesEffect(drawEffectForStep());
    ScoreControl::getInstance()->clearStepGetScore(chosen->Column, chosen->Row);

    if (ItemBase* cover = level.itemsAt(chosen->cell()).getTopOrderItem()) {
        itemIntoMatchStart(cover, MatchInfoDef(MatchType_StepToEffect));
        if (cover->isMatchStateNone()) return chosen;
    }
    piecesIntoAutoMatch(chosen);
    return chosen;
}

}  // namespace MatchThree
