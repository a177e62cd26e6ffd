// Messages about specials, their combinations and boosters. The head of a moving line has an id of its own.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/board/blocks/pieces.h"
#include "engine/board/messages/msg_base.h"
#include "engine/board/records.h"

namespace MatchThree {

// Like every message class in this header it keeps the empty Reset() of MsgBase, so calling that
// leaves the old lists in place.
struct MsgFishStartFly final : MsgOf<Msg_FishStartFly> {
    // Within the initialisers the parameter hides the member of the same name, so std::move
    // empties the argument and not the field. A caller that passes a temporary or moves its vector
    // in has no elements copied; one that passes a named vector keeps its own.
    MsgFishStartFly(std::vector<FishFlyInfo> fishList, std::vector<CoordinateInt> fishRoundMatchPosList)
        : fishList(std::move(fishList)), fishRoundMatchPosList(std::move(fishRoundMatchPosList)) {}

    std::vector<FishFlyInfo> fishList;
    std::vector<CoordinateInt> fishRoundMatchPosList;  // the splash where the fish starts
};

struct MsgHorizontalMatch final : MsgOf<Msg_HorizontalMatch> {
    MsgHorizontalMatch(int32_t centerColumn, int32_t centerRow, MatchWayEnum matchWay)
        : centerColumn(centerColumn), centerRow(centerRow), matchWay(matchWay) {}

    int32_t centerColumn;
    int32_t centerRow;
    MatchWayEnum matchWay;
    // The constructor leaves both ids at 0. Receivers get the message as const, so the sender has
    // to fill them in before postMsg.
    uint64_t left_id = 0;
    uint64_t right_id = 0;
};

struct MsgVerticalMatch final : MsgOf<Msg_VerticalMatch> {
    MsgVerticalMatch(int32_t centerColumn, int32_t centerRow, MatchWayEnum matchWay)
        : centerColumn(centerColumn), centerRow(centerRow), matchWay(matchWay) {}

    int32_t centerColumn;
    int32_t centerRow;
    MatchWayEnum matchWay;
    // A vertical line has its heads above and below; as in MsgHorizontalMatch, their ids are not
    // constructor arguments.
    uint64_t top_id = 0;
    uint64_t bottom_id = 0;
};

// The head of a line was stopped at this cell.
struct MsgLineMatchBroken final : MsgOf<Msg_LineMatchBroken> {
    MsgLineMatchBroken(uint64_t matchId, int32_t column, int32_t row) : matchId(matchId), column(column), row(row) {}

    // Names the head that stopped, as the cell alone would not tell apart several lines moving at
    // once.
    uint64_t matchId;
    int32_t column;
    int32_t row;
};

struct MsgBombMatch final : MsgOf<Msg_BombMatch> {
    MsgBombMatch(int32_t centerColumn, int32_t centerRow, std::vector<CoordinateInt> bombMatchList)
        : centerColumn(centerColumn), centerRow(centerRow), bombMatchList(std::move(bombMatchList)) {}

    int32_t centerColumn;
    int32_t centerRow;
    // The cells are listed one by one, so a receiver need not work out the blast from the centre.
    std::vector<CoordinateInt> bombMatchList;
};

struct MsgColorMatch final : MsgOf<Msg_ColorMatch> {
    MsgColorMatch(Pieces* colorPieces, std::vector<RecordColorMatch> willMatchRecordList)
        : colorPieces(colorPieces), willMatchRecordList(std::move(willMatchRecordList)) {}

    // Not owned: a receiver that copies the pointer does not keep the piece alive by it.
    Pieces* colorPieces;
    std::vector<RecordColorMatch> willMatchRecordList;
};

// A colour bomb hits one of its targets.
struct MsgColorMatchInProcess final : MsgOf<Msg_ColorMatchInProcess> {
    MsgColorMatchInProcess(Pieces* pieces, bool beCovered) : pieces(pieces), beCovered(beCovered) {}

    Pieces* pieces;
    bool beCovered;  // an item that is not being matched lies over it
};

struct MsgColorMatchEnd final : MsgOf<Msg_ColorMatchEnd> {
    explicit MsgColorMatchEnd(std::vector<uint64_t> targetPiecesIDList)
        : targetPiecesIDList(std::move(targetPiecesIDList)) {}

    // Ids rather than pointers: they can be compared with stored ones without touching a piece
    // that may be gone by then.
    std::vector<uint64_t> targetPiecesIDList;
};

// Two crossing lines share one centre, hence four ids, one for each direction.
struct MsgLineWithLineMatch final : MsgOf<Msg_LineWithLineMatch> {
    MsgLineWithLineMatch(Pieces* piecesA, Pieces* piecesB, int32_t centerColumn, int32_t centerRow)
        : piecesA(piecesA), piecesB(piecesB), centerColumn(centerColumn), centerRow(centerRow) {}

    Pieces* piecesA;
    Pieces* piecesB;
    int32_t centerColumn;
    int32_t centerRow;
    uint64_t left_id = 0;
    uint64_t right_id = 0;
    uint64_t top_id = 0;
    uint64_t bottom_id = 0;
};

// In the three fish combinations, matchStep is 1 at the start and 2 when the delayed part fires.
struct MsgFishWithLineMatch final : MsgOf<Msg_FishWithLineMatch> {
    MsgFishWithLineMatch(Pieces* fishPieces, Pieces* linePieces, int32_t matchStep)
        : fishPieces(fishPieces), linePieces(linePieces), matchStep(matchStep) {}

    Pieces* fishPieces;
    Pieces* linePieces;
    // The same class serves both steps, so a receiver must check this or it reacts twice to one
    // combination.
    int32_t matchStep;
};

// Both pieces are fish, so the fields differ by letter and not by role, as they do for a fish with
// a line or with a bomb.
struct MsgFishWithFishMatch final : MsgOf<Msg_FishWithFishMatch> {
    MsgFishWithFishMatch(Pieces* fishPiecesA, Pieces* fishPiecesB, int32_t matchStep)
        : fishPiecesA(fishPiecesA), fishPiecesB(fishPiecesB), matchStep(matchStep) {}

    Pieces* fishPiecesA;
    Pieces* fishPiecesB;
    int32_t matchStep;
};

struct MsgFishWithBombMatch final : MsgOf<Msg_FishWithBombMatch> {
    MsgFishWithBombMatch(Pieces* fishPieces, Pieces* bombPieces, int32_t matchStep)
        : fishPieces(fishPieces), bombPieces(bombPieces), matchStep(matchStep) {}

    Pieces* fishPieces;
    Pieces* bombPieces;
    int32_t matchStep;
};

struct MsgBombWithLineMatch final : MsgOf<Msg_BombWithLineMatch> {
    MsgBombWithLineMatch(Pieces* bombPieces, Pieces* linePieces, Pieces* centerPieces)
        : bombPieces(bombPieces), linePieces(linePieces), centerPieces(centerPieces) {}

    Pieces* bombPieces;
    Pieces* linePieces;
    Pieces* centerPieces;
    // The constructor takes neither the centre nor the ids below, so the sender sets them before
    // posting. There are three ids for each of four directions, 3 x 4 = 12.
    int32_t centerColumn = 0;
    int32_t centerRow = 0;
    uint64_t left_1_id = 0;
    uint64_t left_2_id = 0;
    uint64_t left_3_id = 0;
    uint64_t right_1_id = 0;
    uint64_t right_2_id = 0;
    uint64_t right_3_id = 0;
    uint64_t top_1_id = 0;
    uint64_t top_2_id = 0;
    uint64_t top_3_id = 0;
    uint64_t bottom_1_id = 0;
    uint64_t bottom_2_id = 0;
    uint64_t bottom_3_id = 0;
};

struct MsgBombWithBombMatch final : MsgOf<Msg_BombWithBombMatch> {
    MsgBombWithBombMatch(Pieces* piecesA, Pieces* piecesB, int32_t centerColumn, int32_t centerRow,
                         std::vector<CoordinateInt> bombMatchList)
        : piecesA(piecesA),
          piecesB(piecesB),
          centerColumn(centerColumn),
          centerRow(centerRow),
          bombMatchList(std::move(bombMatchList)) {}

    Pieces* piecesA;
    Pieces* piecesB;
    int32_t centerColumn;
    int32_t centerRow;
    std::vector<CoordinateInt> bombMatchList;
};

// MatchSwap can hold the colour bomb as PiecesA or as PiecesB, so the sender must sort out the
// roles before filling colorPieces and effectPieces.
struct MsgColorWithNormalEffectMatch final : MsgOf<Msg_ColorWithNormalEffectMatch> {
    MsgColorWithNormalEffectMatch(Pieces* colorPieces, Pieces* effectPieces, std::vector<Pieces*> piecesRecordList)
        : colorPieces(colorPieces), effectPieces(effectPieces), piecesRecordList(std::move(piecesRecordList)) {}

    Pieces* colorPieces;
    Pieces* effectPieces;
    // Copying this list copies only the pointers; the pieces themselves stay shared.
    std::vector<Pieces*> piecesRecordList;
};

// One target has been turned into the special.
struct MsgColorWithNormalEffectMatchInProcess final : MsgOf<Msg_ColorWithNormalEffectMatchInProcess> {
    MsgColorWithNormalEffectMatchInProcess(Pieces* pieces, bool willAutoMatch)
        : pieces(pieces), willAutoMatch(willAutoMatch) {}

    Pieces* pieces;
    bool willAutoMatch;
};

// Carries no list of targets, unlike MsgColorMatch and MsgColorWithNormalEffectMatch, so a
// receiver has only the two bombs to go by.
struct MsgColorWithColorMatch final : MsgOf<Msg_ColorWithColorMatch> {
    MsgColorWithColorMatch(Pieces* piecesA, Pieces* piecesB) : piecesA(piecesA), piecesB(piecesB) {}

    Pieces* piecesA;
    Pieces* piecesB;
};

struct MsgBombPropMatch final : MsgOf<Msg_BombPropMatch> {
    // Being explicit stops a bare list of cells from turning into this message unasked.
    explicit MsgBombPropMatch(std::vector<CoordinateInt> bombPropMatchPosList)
        : bombPropMatchPosList(std::move(bombPropMatchPosList)) {}

    // There is no centre as in MsgBombMatch: the list is all that tells where the booster strikes.
    std::vector<CoordinateInt> bombPropMatchPosList;
};

// Where a balloon bursts, in world units.
struct MsgBalloonBombMatch final : MsgOf<Msg_BalloonBombMatch> {
    MsgBalloonBombMatch(float posX, float posY) : posX(posX), posY(posY) {}

    // Fractions are kept here, unlike in the int32_t columns and rows of the other messages, so
    // convert before comparing with a cell.
    float posX;
    float posY;
};

}  // namespace MatchThree
