// Messages about swaps, pieces, score and the course of a turn.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/board/blocks/pieces.h"
#include "engine/board/messages/msg_base.h"
#include "engine/board/records.h"
#include "engine/board/support/ordered_map.h"

namespace MatchThree {

class MatchChain;
struct MatchSwap;

struct MsgSwapPieces final : MsgOf<Msg_SwapPieces> {
    MsgSwapPieces(Pieces* piecesA, Pieces* piecesB, bool valid) : piecesA(piecesA), piecesB(piecesB), valid(valid) {}

    Pieces* piecesA;  // at the cell where the swap starts
    Pieces* piecesB;
    bool swapBack = false;   // the return of a swap that made no match
    bool valid;              // always false
    bool needMerge = false;  // always false
    bool forceSwap = false;
    bool samePiecesType = false;
};

// A remaining move has turned this piece into a special.
struct MsgStepToEffect final : MsgOf<Msg_StepToEffect> {
    explicit MsgStepToEffect(Pieces* toPieces) : toPieces(toPieces) {}

    Pieces* toPieces;
};

struct MsgChameleonEffect final : MsgOf<Msg_ChameleonEffect> {
    explicit MsgChameleonEffect(std::vector<Pieces*> chameleonList) : chameleonList(std::move(chameleonList)) {}

    std::vector<Pieces*> chameleonList;
};

struct MsgShuffle final : MsgOf<Msg_Shuffle> {
    MsgShuffle(std::vector<Pieces*> shuffleList, bool useItem)
        : shuffleList(std::move(shuffleList)), useItem(useItem) {}

    std::vector<Pieces*> shuffleList;
    bool useItem;  // by the booster, not for lack of a move
};

struct MsgRandomChangeToEffectPieces final : MsgOf<Msg_RandomChangeToEffectPieces> {
    explicit MsgRandomChangeToEffectPieces(std::vector<Pieces*> effectPiecesList)
        : effectPiecesList(std::move(effectPiecesList)) {}

    std::vector<Pieces*> effectPiecesList;
};

struct MsgSwapTipsInfo final : MsgOf<Msg_SwapTipsInfo> {
    MsgSwapTipsInfo(const MatchSwap* matchSwap, const MatchChain* matchChain)
        : matchSwap(matchSwap), matchChain(matchChain) {}

    const MatchSwap* matchSwap;
    const MatchChain* matchChain;  // null when the swap makes no chain
};

struct MsgEncourageMatchCombo final : MsgOf<Msg_EncourageMatchCombo> {
    explicit MsgEncourageMatchCombo(int32_t maxBonus) : maxBonus(maxBonus) {}

    int32_t maxBonus;
};

struct MsgGameStateChange final : MsgOf<Msg_GameStateChange> {
    MsgGameStateChange(GameState lastState, GameState nowState) : lastState(lastState), nowState(nowState) {}

    GameState lastState;
    GameState nowState;
};

struct MsgGameOver final : MsgOf<Msg_GameOver> {
    MsgGameOver(bool victory, int32_t getStar, int32_t finalScore, int32_t useStep, int32_t notGetOneStarScore)
        : victory(victory),
          getStar(getStar),
          finalScore(finalScore),
          useStep(useStep),
          notGetOneStarScore(notGetOneStarScore) {}

    bool victory;
    int32_t getStar;
    int32_t finalScore;
    int32_t useStep;
    int32_t notGetOneStarScore;  // the real score of a win that was raised to one star
};

struct MsgChessboardFocusChange final : MsgOf<Msg_ChessboardFocusChange> {
    MsgChessboardFocusChange(int32_t nextColumn, int32_t nextRow) : nextColumn(nextColumn), nextRow(nextRow) {}

    int32_t nextColumn;
    int32_t nextRow;
};

// A fence between the two cells has refused a swap.
struct MsgPiecesSwapBeObstruct final : MsgOf<Msg_PiecesSwapBeObstruct> {
    MsgPiecesSwapBeObstruct(Pieces* targetPieces, int32_t directionColumn, int32_t directionRow)
        : targetPieces(targetPieces), moveDirection(directionColumn, directionRow) {}

    Pieces* targetPieces;
    CoordinateInt moveDirection;
};

struct MsgPiecesMatch final : MsgOf<Msg_PiecesMatch> {
    MsgPiecesMatch(Pieces* matchedPieces, MatchTypeEnum matchType, MatchWayEnum matchWay)
        : matchedPieces(matchedPieces), matchType(matchType), matchWay(matchWay) {}

    void Reset() override { *this = {nullptr, MatchType_None, MatchWay_None}; }

    Pieces* matchedPieces;
    MatchTypeEnum matchType;
    MatchWayEnum matchWay;
};

// The awards of a frame. The list is the board's own.
struct MsgScoreUpdate final : MsgOf<Msg_ScoreUpdate> {
    MsgScoreUpdate(int32_t currentScore, const std::vector<RecordScore>& recordList)
        : currentScore(currentScore), recordList(recordList) {}

    int32_t currentScore;
    const std::vector<RecordScore>& recordList;
};

// What the statistics rose by in a frame. The map is the board's own.
struct MsgStatisticUpdate final : MsgOf<Msg_StatisticUpdate> {
    explicit MsgStatisticUpdate(const OrderedMap<StatisticTypeEnum, int32_t>& statisticList)
        : statisticList(statisticList) {}

    const OrderedMap<StatisticTypeEnum, int32_t>& statisticList;
};

}  // namespace MatchThree
