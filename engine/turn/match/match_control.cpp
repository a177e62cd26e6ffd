// One frame of match resolution, and the timers of everything that is being matched.
#include "engine/turn/match/match_control.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "engine/board/messages.h"
#include "engine/board/zone_walk.h"

namespace MatchThree {
namespace {

bool runsOut(float& seconds, float dTime) {
    seconds -= dTime;
    return seconds <= 0.0f;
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

MatchControl::MatchControl(MatchDataPool& pool) : level(pool), fishControl(pool), activeCells_(pool) {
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
        assert(ActiveCells::sweep(level).empty() && findEnabledChains().empty() &&
               "a change to the board went uncounted");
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
    if (IdleBoard::now() == board && hasNothingQueued() && activeCells_.now().empty() &&
        checkEnableMatchChain().empty())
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
    for (CoordinateInt cell : activeCells_.now()) {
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

// Each step changes only its own cell, so no other cell becomes active during the walk.
void MatchControl::updateElementMatchState(float dTime) {
    for (CoordinateInt cell : activeCells_.now()) {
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
        assert(std::ranges::none_of(ActiveCells::sweep(level),
                                    [&](CoordinateInt cell) {
                                        const Pieces* pieces = level._chessBoard[cell];
                                        return pieces && pieces->BeInCombining;
                                    }) &&
               "a piece combines uncounted");
        return;
    }
    for (CoordinateInt cell : activeCells_.now()) {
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

}  // namespace MatchThree
