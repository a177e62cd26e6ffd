/*
 * Carries a swap from input to outcome. trySwapPieces checks the request, exchanges the pieces on
 * the board and queues a MatchSwap; update counts its wait down and passes it to handleSwapPieces,
 * which lets it strike, leaves it in place or reverses it. Progress is held in swapStep, and a
 * finished entry stays queued until the end of that update. Taps skip the queue and strike at
 * once. The director supplies the game state and the MatchControl, and is told when a move has set
 * something off.
 */
#include "engine/turn/input/pieces_operate_control.h"

#include <algorithm>
#include <utility>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// The values of MatchSwap::swapStep.
constexpr int kExchanged = 0;
constexpr int kSwappingBack = 1;
constexpr int kFinished = -1;

// The four squares that a cell can be a corner of, each as the offset of its opposite corner.
constexpr CoordinateInt kSquareDiagonals[] = {MatchDefine::CoorDirection_BottomRight,
                                              MatchDefine::CoorDirection_BottomLeft, MatchDefine::CoorDirection_TopLeft,
                                              MatchDefine::CoorDirection_TopRight};

MatchControl& matches() {
    return GameDirector::getInstance().getMatchControl();
}

// Only marks the entry. The erase is left to update, so references and indexes into the queue stay
// good while a swap is being handled.
void finish(MatchSwap& matchSwap) {
    matchSwap.swapStep = kFinished;
    PiecesOperateControl::setBeInSwapping(matchSwap, false);
}

}  // namespace

bool PiecesOperateControl::isCurrrentSwapPiecesEnable() const {
    const GameState state = GameDirector::getInstance().MatchState();
    // Setting 1 allows one swap at a time, setting 2 lets swaps overlap and run on into matching,
    // and other values ignore the state altogether.
    switch (MatchConfig::Cof_SwapInMatching) {
        case 1: return state == GameState_WaitSwap && inSwappingList.empty();
        case 2: return state == GameState_WaitSwap || state == GameState_Matching;
        default: return true;
    }
}

// The mission check comes last because asking it can latch the missions as met, so it runs only
// when the cheaper tests have passed.
bool PiecesOperateControl::acceptsMove() const {
    return isCurrrentSwapPiecesEnable() && !level.isGlobalSwapLocked() &&
           !GameDirector::getInstance().checkAllMissionComplete();
}

// With RemainStep at 2 and one swap queued, 1 < 2 lets another start; with two queued, 2 < 2
// refuses it. Forced swaps in the queue are counted too, though they are free.
bool PiecesOperateControl::hasMoveToSpend() const {
    if (level.MissionLimitType == MissionLimit_Time) return !level.checkLimitOver();
    // Each swap in progress may yet cost one.
    return std::ssize(inSwappingList) < level.RemainStep;
}

// Nothing outside the match zone is updated, so a special fired there would never finish clearing.
Pieces* PiecesOperateControl::piecesInPlay(int column, int row) const {
    return level.isMatchZoneColumnRow(column, row) ? level.piecesAt(column, row) : nullptr;
}

// Running out of moves or time is treated like a blocked cell, so the player gets the same
// feedback. The fence is looked up from the moving piece's own cell, towards the target.
bool PiecesOperateControl::isObstructed(const Pieces& pieces, CoordinateInt target, CoordinateInt direction) const {
    return !level.isPiecesCouldSwap(piecesInPlay(target.column, target.row)) ||
           (level.ExistFenceThisRound && level.checkItemFenceExist(pieces.Column, pieces.Row, direction)) ||
           !hasMoveToSpend();
}

bool PiecesOperateControl::trySwapPieces(int fromColumn, int fromRow, int toColumn, int toRow, bool forceSwap) {
    // Looked up on the whole board rather than through piecesInPlay, so that a piece outside the
    // match zone can still be reported as obstructed. The refusals just below post nothing.
    Pieces* piecesA = level.piecesAt(fromColumn, fromRow);
    if (!acceptsMove() || !level.isPiecesCouldSwap(piecesA)) return false;
    if (!level.checkTwoPosAdjacent(fromColumn, fromRow, toColumn, toRow)) return false;

    const CoordinateInt direction(toColumn - fromColumn, toRow - fromRow);
    // A piece from outside the zone would leave its partner there: the player is shown it is in the way.
    if (!piecesInPlay(fromColumn, fromRow) || isObstructed(*piecesA, {toColumn, toRow}, direction)) {
        post(MsgBase(Msg_ChessBoardWillChange));
        post(MsgPiecesSwapBeObstruct(piecesA, direction.column, direction.row));
        return false;
    }

    MatchSwap matchSwap(piecesA, level.piecesAt(toColumn, toRow));
    matchSwap.forceSwap = forceSwap;
    matchSwap.swapWaitTime = forceSwap ? MatchConfig::Cof_ForceSwapTime : MatchConfig::Cof_SwapPiecesTime;
    setBeInSwapping(matchSwap, true);
    // A forced swap never reaches firesSpecials, so it must not reserve a colour or take locks for
    // an effect that will not fire.
    if (!forceSwap) processColorMatchReady(matchSwap);
    // The queue stores a copy, so the wait, the aimed colour and the lock IDs must be set before
    // this. Queuing before the messages also means that a receiver starting another swap finds
    // this one already counted by hasMoveToSpend.
    inSwappingList.push_back(matchSwap);

    post(MsgBase(Msg_ChessBoardWillChange));
    level.performSwap(matchSwap);
    MsgSwapPieces message(matchSwap.PiecesA, matchSwap.PiecesB, false);
    message.forceSwap = forceSwap;
    message.samePiecesType = matchSwap.isSamePiecesType();
    post(message);
    return true;
}

bool PiecesOperateControl::tryClickEffectPiecesMatch(int column, int row) {
    if (!acceptsMove() || !hasMoveToSpend()) return false;
    if (!matches().tryClickEffectPiecesMatch(piecesInPlay(column, row))) return false;
    post(MsgBase(Msg_ChessBoardWillChange));
    GameDirector::getInstance().operatePiecesStrikeMatch(false);
    return true;
}

void PiecesOperateControl::setBeInSwapping(const MatchSwap& matchSwap, bool beInSwapping) {
    for (Pieces* pieces : {matchSwap.PiecesA, matchSwap.PiecesB}) {
        if (pieces) pieces->BeInSwapping = beInSwapping;
    }
}

void PiecesOperateControl::update(float dTime) {
    if (inSwappingList.empty()) return;
    // By index: a receiver may add a swap.
    for (size_t i = 0; i < inSwappingList.size(); ++i) {
        MatchSwap& matchSwap = inSwappingList[i];
        // A swap that a receiver adds during this loop is reached in the same pass and loses this
        // frame's time too.
        matchSwap.swapWaitTime -= dTime;
        if (matchSwap.swapWaitTime <= 0.0f) handleSwapPieces(matchSwap);
    }
    std::erase_if(inSwappingList, [](const MatchSwap& matchSwap) { return matchSwap.swapStep == kFinished; });
    // Only now: a swap that is still showing hides the moves and matches of its pieces.
    if (inSwappingList.empty() && std::exchange(rearranged_, false)) GameDirector::getInstance().refreshPossibleSwaps();
}

// A swap can come here twice: first when the exchange has been shown, to be judged, and again when
// the way back has been shown, to be finished. In the second case the next test returns, because
// the step is then kFinished.
void PiecesOperateControl::handleSwapPieces(MatchSwap& matchSwap) {
    if (matchSwap.swapStep == kSwappingBack) finish(matchSwap);
    if (matchSwap.swapStep != kExchanged) return;

    // Pieces that are swapping cannot match, so the mark comes off for the test.
    setBeInSwapping(matchSwap, false);
    const bool counts = isSwapTriggerMatch(matchSwap);
    // The mark goes back on because swapBack keeps the pieces busy for its own wait; the other two
    // branches clear it through finish.
    setBeInSwapping(matchSwap, true);

    if (counts) {
        finish(matchSwap);
        matches().setPiecesCombieFirst(matchSwap.PiecesA);
        matches().setPiecesCombieFirst(matchSwap.PiecesB);
        // The flag was set by firesSpecials during the test above, so the swap carries the reason
        // for its strike along with it.
        if (matchSwap.effectPiecesSwapMatch) matches().increaseEffectSwapWaitMatch(matchSwap);
        GameDirector::getInstance().operatePiecesStrikeMatch(matchSwap.forceSwap);
    } else if (matchSwap.forceSwap && !matchSwap.isSamePiecesType()) {
        finish(matchSwap);
        // The flag is shared by all forced swaps, so several that overlap lead to a single refresh
        // once the queue is empty.
        rearranged_ = true;
    } else {
        swapBack(matchSwap);
    }
}

void PiecesOperateControl::swapBack(MatchSwap& matchSwap) {
    // Performing the same swap a second time undoes the first. The director is not told of a
    // strike, so no move is spent.
    level.performSwap(matchSwap);
    matchSwap.swapStep = kSwappingBack;
    matchSwap.swapWaitTime = MatchConfig::Cof_SwapBackPiecesTime;
    MsgSwapPieces message(matchSwap.PiecesA, matchSwap.PiecesB, false);
    message.swapBack = true;
    post(message);
}

// Specials are tried before lines so that their flags are recorded in matchSwap even when the swap
// also makes an ordinary match.
bool PiecesOperateControl::isSwapTriggerMatch(MatchSwap& matchSwap) const {
    if (!matchSwap.forceSwap && firesSpecials(matchSwap)) return true;
    return isExistNormalMatchThreeAtColumnRow(matchSwap.PiecesA->Column, matchSwap.PiecesA->Row) ||
           isExistNormalMatchThreeAtColumnRow(matchSwap.PiecesB->Column, matchSwap.PiecesB->Row);
}

bool PiecesOperateControl::firesSpecials(MatchSwap& matchSwap) {
    if (matchSwap.isColorEffectWithNormalPieces() || matchSwap.isEffectPiecesSwapMatch()) {
        matchSwap.effectPiecesSwapMatch = true;
        return true;
    }
    if (MatchConfig::Cof_EffectWithColor != 2) return false;
    // PiecesA is tested first, so it is the one recorded if both qualify.
    for (Pieces* pieces : {matchSwap.PiecesA, matchSwap.PiecesB}) {
        if (!pieces->isNormalEffectPieces()) continue;
        matchSwap.effectPiecesSwapMatch = true;
        matchSwap.noneColorEffectSwapWithNormal = true;
        matchSwap.noneColorEffectPieces = pieces;
        return true;
    }
    return false;
}

bool PiecesOperateControl::isExistNormalMatchThreeAtColumnRow(int column, int row) const {
    const Pieces* centre = level.piecesAt(column, row);
    if (!matches().piecesCouldMatchByNormal(centre, false)) return false;
    if (matches().hasChainAtColumnRow(column, row)) return true;
    if (MatchConfig::Cof_MatchSquare != 2) return false;

    // Unlike a line, a square may reach out of the match zone here.
    const auto joins = [&](int columnOffset, int rowOffset) {
        const Pieces* pieces = level.piecesAt(column + columnOffset, row + rowOffset);
        return matches().piecesCouldMatchByNormal(pieces, false) && pieces->PiecesType == centre->PiecesType;
    };
    // The centre is the fourth cell of each square. With the centre at (4, 4) and a corner offset
    // of (1, 1), the cells tested are (5, 4), (5, 5) and (4, 5); one complete square is enough.
    return std::ranges::any_of(kSquareDiagonals, [&](CoordinateInt corner) {
        return joins(corner.column, 0) && joins(corner.column, corner.row) && joins(0, corner.row);
    });
}

void PiecesOperateControl::processColorMatchReady(MatchSwap& matchSwap) {
    // Released by the effect.
    if (matchSwap.isColorEffectWithColorEffect()) return level.increaseGlobalSwapLock();
    if (!matchSwap.isColorEffectWithNormalEffect() && !matchSwap.isColorEffectWithNormalPieces()) return;

    // The bomb may be on either side of the swap; the aim is its partner's colour, or one picked
    // by MatchControl when the partner has none.
    const bool bombIsA = matchSwap.PiecesA->EffectType() == PiecesEffect_Color;
    PiecesType aim = (bombIsA ? matchSwap.PiecesB : matchSwap.PiecesA)->PiecesType;
    if (aim == PiecesType_None) {
        aim = matches().getColorAimPiecesType(true, true);
    } else if (level.normalPiecesTypeColorAim[aim]) {
        return;  // Another colour bomb is clearing that colour.
    }
    if (aim == PiecesType_None) return;

    // Stored before the locking step, which reads the colour from the swap. The shared flag
    // reserves the colour, so a second bomb swapped towards it takes no locks of its own.
    matchSwap.colorPiecesAimPiecesType = aim;
    level.normalPiecesTypeColorAim[aim] = true;
    colorPiecesLockSwap(matchSwap);
}

void PiecesOperateControl::colorPiecesLockSwap(MatchSwap& matchSwap) {
    for (int column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
        for (int row = MatchDataPool::MZ_StartRow; row <= MatchDataPool::MZ_EndRow; ++row) {
            Pieces* pieces = level._chessBoard(column, row);
            if (!pieces || pieces->PiecesType != matchSwap.colorPiecesAimPiecesType) continue;
            if (!matches().isPiecesCouldAimedByColorEffect(pieces)) continue;
            pieces->increaseSwapLock();
            // An ID is recorded for each lock taken and for no other piece, so the list matches
            // exactly the locks that this swap holds.
            matchSwap.colorPiecesAimLockSwapID.push_back(pieces->ObjUUID());
        }
    }
}

}  // namespace MatchThree
