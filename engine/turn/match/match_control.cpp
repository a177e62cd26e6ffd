// One frame of match resolution, and the timers of everything that is being matched.
#include "engine/turn/match/match_control.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <utility>

#include "engine/board/messages.h"
#include "engine/board/zone_walk.h"

namespace MatchThree {
namespace {

// More noted specials than the steps between two looks for them make.
constexpr size_t kNotedSpecialsBound = 1024;

bool runsOut(float& seconds, float dTime) {
    seconds -= dTime;
    return seconds <= 0.0f;
}

template <class Block>
bool isBusy(const Block* block) {
    return block && !(block->isMatchStateNone() && block->isMatchRecoverStateNone());
}

// Most cells hold no item: one test for the three layers, without a branch for each.
bool holdsLayered(const MatchItem& items) {
    const std::array<ItemBase*, 3>& layers = items.layers();
    return (layers[0] != nullptr) | (layers[1] != nullptr) | (layers[2] != nullptr);
}

// Whatever the frame's sweeps would act on or wait for in the cell. A piece's match states are its own.
inline bool isActive(const Pieces* pieces, const MatchItem& items) {
    if (pieces && (pieces->MatchState != MatchState_None || pieces->MatchRecoverState != MatchRecover_None ||
                   pieces->BeInCombining)) {
        return true;
    }
    if (!holdsLayered(items)) return false;
    for (const ItemBase* item : items.layers()) {
        if (item &&
            (item->MatchState != MatchState_None || item->MatchRecoverState != MatchRecover_None || isBusy(item)))
            return true;
    }
    return false;
}

// In the order of ZoneWalk::byColumns.
void collectActiveCells(const MatchDataPool& level, std::vector<CoordinateInt>& cells) {
    cells.clear();
    for (int32_t column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
        for (int32_t row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
            if (isActive(level._chessBoard(column, row), level._items(column, row))) cells.emplace_back(column, row);
        }
    }
}

[[maybe_unused]] std::vector<CoordinateInt> activeCellsNow(const MatchDataPool& level) {
    std::vector<CoordinateInt> cells;
    collectActiveCells(level, cells);
    return cells;
}

// A piece can fall out of the focus zone just as it is hit.
std::vector<Pieces*> busyPiecesOutsideZone(const MatchDataPool& level) {
    std::vector<Pieces*> found;
    if (level.focusPointWithOverSizeChessboard.empty()) return found;
    for (Pieces* pieces : level._chessBoard) {
        if (isBusy(pieces) && !level.isMatchZoneColumnRow(pieces->cell())) found.push_back(pieces);
    }
    return found;
}

}  // namespace

MatchControl::MatchControl(MatchDataPool& pool) : level(pool), fishControl(pool) {
    MsgDispatch::getInstance().registMsgReceive(this);
}

void MatchControl::initData() {
    MatchBonus = 0;
    AutoMatchTimeGap = 0.0f;
    IntoFinalMatching = false;
    isFirstNormalMatch = true;
    hammerMatchPos.reset();
    crossMatchPos.reset();
    bombPropMatchPos.reset();
    randomMatchPosList.clear();
    autoMatchFound_ = {};
    autoMatchTaken_ = {};
    idleBoard_ = {};
    stillBoard_ = {};
    swapCells_.forget();
}

void MatchControl::update(float dTime) {
    const IdleBoard board = IdleBoard::now();
    if (board == idleBoard_ && hasNothingQueued()) {
        assert(activeCellsNow(level).empty() && findEnabledChains().empty() && "a change to the board went uncounted");
        countDownAutoMatchGap(dTime);
        return;
    }

    updateElementMatchState(dTime);
    // Most frames have no swap, booster or waiting cell to act on, and a board in motion runs them all: the handlers
    // that would find their lists empty are passed over here.
    if (!effectSwapWaitMatchList.empty()) handleEffectSwapMatches();

    if (hammerMatchPos || crossMatchPos || bombPropMatchPos || !randomMatchPosList.empty()) {
        bool boosterFired = handleHammerMatch();
        boosterFired |= handleCrossMatch();
        boosterFired |= handleBombPropMatch();
        boosterFired |= handleRandomPropMatch();
        if (boosterFired) isFirstNormalMatch = false;
    }

    handleNormalMatches();
    if (!combieFirstPiecesRecord.empty()) resetCombieFirst();
    if (!_waitMatchPosList.empty()) handleMatchAtWaitMatchPos();
    updateEffectDelayMatch(dTime);
    updateWaitMatchPieces(dTime);
    handleEffectRoundMatch();
    // After the timed effects, so that the effect of a special they hit takes its first step in the next frame.
    handleEffectPiecesMatchRecord();
    if (MatchConfig::Cof_NeedCombineProcess) updatePiecesCombineState(dTime);

    if (IntoFinalMatching) {
        checkCouldAutoMatchPiecesIntoWait();
        startMatchCouldAutoMatchPieces(false);
    }

    // Both answers are kept ones when the frame changed nothing.
    if (IdleBoard::now() == board && hasNothingQueued() && activeCells().empty() && checkEnableMatchChain().empty())
        idleBoard_ = board;
}

// Whatever makes a frame's steps act besides the board: queued work, the end-of-level sequence, the cells beyond
// the focus zone and the jelly bombs, whose clocks run wherever they are.
bool MatchControl::hasNothingQueued() const {
    return !IntoFinalMatching && effectSwapWaitMatchList.empty() && !hammerMatchPos && !crossMatchPos &&
           !bombPropMatchPos && randomMatchPosList.empty() && combieFirstPiecesRecord.empty() &&
           _waitMatchPosList.empty() && _effectMatchDelayList.empty() && _autoMatchList.empty() &&
           effectRoundRecordList.empty() && effectPiecesMatchRecordList.empty() &&
           level.focusPointWithOverSizeChessboard.empty() && level.recordElementMap[Ele_JellyBomb].empty();
}

bool MatchControl::handleComplete() {
    if (!_autoMatchList.empty() || !_effectMatchDelayList.empty() || !_waitMatchPosList.empty()) return false;
    const IdleBoard board = IdleBoard::now();
    if (stillBoard_.board != board) stillBoard_ = {board, isBoardStill()};
    assert(stillBoard_.still == isBoardStill() && "a change to the board went uncounted");
    return stillBoard_.still;
}

bool MatchControl::isBoardStill() {
    for (CoordinateInt cell : activeCells()) {
        const Pieces* pieces = level._chessBoard[cell];
        if (isBusy(pieces) || (pieces && pieces->BeInCombining)) return false;
        for (const ItemBase* item : level._items[cell].layers()) {
            if (isBusy(item)) return false;
        }
    }
    return busyPiecesOutsideZone(level).empty() && !isExistCouldMatchs();
}

void MatchControl::receiveMsg(MsgDispatchType msgType, const MsgBase& msgData) {
    if (msgType == Msg_MagicBoxStrikeMatch) eleStrikeMatch_MagicBox(msgData.as<MsgStrikeMatchMagicBox>());
    if (msgType == Msg_RocketShellLuanch) eleStrikeMatch_RocketShell(msgData.as<MsgStrikeLuanchRocketShell>());
}

void MatchControl::increaseEffectSwapWaitMatch(MatchSwap swap) {
    for (Pieces* pieces : {swap.PiecesA, swap.PiecesB}) {
        if (pieces && pieces->couldSwapMatchDirectly()) pieces->increaseSwapLock();
    }
    effectSwapWaitMatchList.push_back(std::move(swap));
}

void MatchControl::setPiecesCombieFirst(Pieces* pieces) {
    if (!pieces) return;
    pieces->CombineFirst = true;
    combieFirstPiecesRecord.push_back(pieces);
}

bool MatchControl::isPiecesCouldDoubleClickMatch(const Pieces* pieces) const {
    return pieces && MatchConfig::Cof_EffectWithColor != 1 && pieces->isMatchStateNone() &&
           pieces->isNormalEffectPieces() && !pieces->BeInSwapping && !pieces->BeInCombining &&
           !pieces->isSwapLocked() && !level.itemsAt(pieces->cell()).isHaveTopOrderItem();
}

bool MatchControl::tryClickEffectPiecesMatch(Pieces* pieces) {
    if (!isPiecesCouldDoubleClickMatch(pieces)) return false;
    tryMakePiecesMatch(pieces, MatchInfoDef(pieces->getMatchTypeWhenStriked(), MatchWay_DoubleClick));
    return true;
}

// In the frames that only wait for timers, the board has not changed since the last sweep, which is kept. After a
// change noted at its cells, only those cells are looked at again.
const std::vector<CoordinateInt>& MatchControl::activeCells() {
    const BoardStamp stamp = BoardStamp::now();
    if (activeStamp_ != stamp) {
        if (!updateActiveCells(stamp)) listActiveCells();
        activeStamp_ = stamp;
    }
    assert(activeCells_ == activeCellsNow(level) && "a change to the board went uncounted");
    return activeCells_;
}

void MatchControl::listActiveCells() {
    collectActiveCells(level, activeCells_);
    const int32_t rows = level._chessBoard.rows();
    activeListed_.assign(static_cast<size_t>(level._chessBoard.columns()) * static_cast<size_t>(rows), 0);
    activeLookedAt_.assign(activeListed_.size(), 0);
    activeUpdates_ = 0;
    for (CoordinateInt cell : activeCells_) activeListed_[static_cast<size_t>(cell.column) * rows + cell.row] = 1;
    notedSpecialCells_.clear();
    notedSpecialsSince_.reset();
}

// False when the zone moved, or a change since the kept sweep was not noted at a cell.
bool MatchControl::updateActiveCells(const BoardStamp& stamp) {
    if (!activeStamp_.sameZone(stamp) || activeStamp_.changes > stamp.changes) return false;
    const Grid<PiecesSlot>& board = level._chessBoard;
    const size_t rows = static_cast<size_t>(board.rows());
    if (activeListed_.size() != static_cast<size_t>(board.columns()) * rows) return false;
    // Numbers of updates start again before they could wrap.
    if (++activeUpdates_ == 0) return false;
    // The cells of both the zone and the grid. Taken by value, so that the writes of the walk need not be taken to
    // move them: a board in motion notes a few cells in every step, and each is looked at here.
    const int32_t firstColumn = std::max(stamp.zone[0], 0);
    const int32_t firstRow = std::max(stamp.zone[2], 0);
    const int32_t lastColumn = std::min(stamp.zone[1], board.columns() - 1);
    const int32_t lastRow = std::min(stamp.zone[3], board.rows() - 1);
    if (lastColumn < firstColumn || lastRow < firstRow) return true;
    const auto width = static_cast<uint32_t>(lastColumn - firstColumn);
    const auto height = static_cast<uint32_t>(lastRow - firstRow);
    uint32_t* lookedAt = activeLookedAt_.data();
    uint8_t* listedAt = activeListed_.data();
    const uint32_t update = activeUpdates_;
    // Outside the end of a level no look takes the noted specials, and they stop being kept.
    if (notedSpecialsSince_ && notedSpecialCells_.size() > kNotedSpecialsBound) {
        notedSpecialCells_.clear();
        notedSpecialsSince_.reset();
    }
    const bool noteSpecials = notedSpecialsSince_.has_value();
    const auto byColumns = [](CoordinateInt a, CoordinateInt b) {
        return a.column != b.column ? a.column < b.column : a.row < b.row;
    };
    return BoardChanges::forEachCellSince(activeStamp_.changes, [=, this, &board](int32_t column, int32_t row) {
        if (static_cast<uint32_t>(column - firstColumn) > width || static_cast<uint32_t>(row - firstRow) > height)
            return;
        const size_t at = static_cast<size_t>(column) * rows + static_cast<size_t>(row);
        if (std::exchange(lookedAt[at], update) == update) return;
        const Pieces* pieces = board(column, row);
        const CoordinateInt cell{column, row};
        if (noteSpecials && pieces && pieces->couldSwapMatchDirectly()) notedSpecialCells_.push_back(cell);
        const bool listed = listedAt[at] != 0;
        if (isActive(pieces, level._items(column, row)) == listed) return;
        listedAt[at] = listed ? 0 : 1;
        const auto place = std::ranges::lower_bound(activeCells_, cell, byColumns);
        if (listed) {
            activeCells_.erase(place);
        } else {
            activeCells_.insert(place, cell);
        }
    });
}

// Each step changes only its own cell, so no other cell becomes active during the walk.
void MatchControl::updateElementMatchState(float dTime) {
    for (CoordinateInt cell : activeCells()) {
        Pieces* pieces = level._chessBoard[cell];
        if (isBusy(pieces) && !pieces->BeInCombining) updatePiecesMatchState(*pieces, dTime);

        MatchItem& stack = level._items[cell];
        if (!holdsLayered(stack)) continue;
        for (ItemBase* item : stack.layers()) {
            if (item) updateItemMatchState(stack, *item, dTime);
        }
    }
    if (!level.focusPointWithOverSizeChessboard.empty()) {
        for (Pieces* pieces : busyPiecesOutsideZone(level)) updatePiecesMatchState(*pieces, dTime);
    }
    // A jelly bomb recovers on its owner's clock, which must also run outside the zone, or when another obstacle has
    // taken the owner's place.
    for (ItemBase* quarter : level.elements<ItemBase>(Ele_JellyBomb)) {
        const CoordinateInt cell = quarter->cell();
        const bool visited = level.isMatchZoneColumnRow(cell) && level._items[cell].getPiecesOrderItem() == quarter;
        if (!visited) updateItemMatchState(level._items[cell], *quarter, dTime);
    }
}

void MatchControl::updatePiecesMatchState(Pieces& pieces, float dTime) {
    if (pieces.MatchRecoverState == MatchRecover_Ing) {
        if (runsOut(pieces.MatchRecoverTime, dTime)) pieces.MatchRecoverState = MatchRecover_None;
    } else if (pieces.MatchState == MatchState_Matching) {
        if (runsOut(pieces.MatchProcessTime, dTime)) pieces.MatchState = MatchState_MatchOver;
    } else if (pieces.MatchState == MatchState_MatchOver) {
        if (runsOut(pieces.OverToDeleteTime, dTime)) level.deletePieces(&pieces);
    }
}

// Unlike a piece, an item recovers and is matched in the same frame, and has no wait before it leaves.
void MatchControl::updateItemMatchState(MatchItem& matchItem, ItemBase& item, float dTime) {
    if (item.MatchRecoverState == MatchRecover_Ing && runsOut(item.MatchRecoverTime, dTime)) {
        item.MatchRecoverState = MatchRecover_None;
    }
    if (item.MatchState == MatchState_Matching) {
        if (runsOut(item.MatchProcessTime, dTime)) item.MatchState = MatchState_MatchOver;
    } else if (item.MatchState == MatchState_MatchOver) {
        matchItem.removeItem(&item);
    }
}

void MatchControl::updatePiecesCombineState(float dTime) {
    // Most frames of a board in motion: the cells need not be brought up to date for none.
    if (Pieces::CombiningFlag::combining() == 0) {
        assert(std::ranges::none_of(activeCellsNow(level),
                                    [&](CoordinateInt cell) {
                                        const Pieces* pieces = level._chessBoard[cell];
                                        return pieces && pieces->BeInCombining;
                                    }) &&
               "a piece combines uncounted");
        return;
    }
    for (CoordinateInt cell : activeCells()) {
        Pieces* pieces = level._chessBoard[cell];
        if (pieces && pieces->BeInCombining && runsOut(pieces->CombineRemainTime, dTime)) pieces->BeInCombining = false;
    }
}

// A moved piece is preferred for a new special only in the frame that follows its swap.
void MatchControl::resetCombieFirst() {
    for (Pieces* pieces : combieFirstPiecesRecord) {
        if (pieces->isMatchStateNone()) pieces->CombineFirst = false;
    }
    combieFirstPiecesRecord.clear();
}

void MatchControl::handleMatchAtWaitMatchPos() {
    MatchInfoDef matchInfo(MatchType_None);
    for (CoordinateInt cell : _waitMatchPosList) fixedPosHappenEffectMatch(matchInfo, cell.column, cell.row, false);
    _waitMatchPosList.clear();
}

void MatchControl::handleEffectPiecesMatchRecord() {
    // By index: a receiver of the start messages may tap another special, which lengthens the list.
    for (size_t i = 0; i < effectPiecesMatchRecordList.size(); ++i) {
        Pieces* special = effectPiecesMatchRecordList[i];
        const auto [column, row] = special->cell();
        switch (special->EffectType()) {
            case PiecesEffect_Fish: effectFishPiecesMatch(special->PiecesType, column, row); break;
            case PiecesEffect_Vertical: effectVerticalPiecesMatch(column, row, EffectSwap_None, MatchWay_None); break;
            case PiecesEffect_Horizontal:
                effectHorizontalPiecesMatch(column, row, EffectSwap_None, MatchWay_None);
                break;
            case PiecesEffect_Bomb: effectBombPiecesMatch(column, row); break;
            case PiecesEffect_Color: {
                const PiecesType aim = getColorAimPiecesType(false, false);
                setColorAimed(aim, true);
                effectColorPiecesMatch(special, aim);
                break;
            }
            default: break;
        }
    }
    effectPiecesMatchRecordList.clear();
}

bool MatchControl::isOnBoard(const Pieces* pieces) const {
    return pieces && level.piecesAt(pieces->cell()) == pieces;
}

}  // namespace MatchThree
