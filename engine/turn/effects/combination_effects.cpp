// Two specials swapped together: which combination they make, and those of lines, bombs and two colour bombs.
#include <algorithm>
#include <array>
#include <tuple>

#include "engine/board/messages.h"
#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {
namespace {

// Seconds for which a bomb with a line holds its 3x3 block after the columns have started.
constexpr float kBlockHoldTime = 0.5f;

// Offsets are column and row, with the centre first. Those outside the zone are dropped later, so
// a centre in a corner of the zone keeps four of the nine cells.
constexpr std::array<CoordinateInt, 9> kBlockOffsets{
    {{0, 0}, {0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {-1, -1}, {1, 1}, {1, -1}}};

// A combination is named after the special that comes first here.
enum class Sort { Fish, Bomb, Line };

// Anything that is neither a fish nor a bomb passes for a line, so colour bombs and plain pieces
// must be sorted out before this is called.
Sort sortOf(const Pieces* special) {
    if (special->EffectType() == PiecesEffect_Fish) return Sort::Fish;
    return special->EffectType() == PiecesEffect_Bomb ? Sort::Bomb : Sort::Line;
}

// The lines of a combination run under the ids that its message has announced, and spare the two specials' cells.
template <class Record>
void joinCombination(LineMatchDelay& line, const Record& record, uint64_t lowId, uint64_t highId) {
    line.addNeedSkipPos(record.origin());
    line.addNeedSkipPos({record.OtherColumn, record.OtherRow});
    // The low end is the left head of a row or the bottom head of a column, and the high end is
    // the opposite one; callers must pass the ids in that order.
    line.low.uuid = lowId;
    line.high.uuid = highId;
}

void announceHeads(MsgBombWithLineMatch& message, const BombWithLineMatchDelay& record) {
    // tuple_cat turns the array into a tuple that tie can assign from. Entry 0 goes to the field
    // numbered 1, which is the lowest row or the leftmost column.
    std::tie(message.left_1_id, message.left_2_id, message.left_3_id) = std::tuple_cat(record.leftIds);
    std::tie(message.right_1_id, message.right_2_id, message.right_3_id) = std::tuple_cat(record.rightIds);
    std::tie(message.top_1_id, message.top_2_id, message.top_3_id) = std::tuple_cat(record.topIds);
    std::tie(message.bottom_1_id, message.bottom_2_id, message.bottom_3_id) = std::tuple_cat(record.bottomIds);
}

}  // namespace

// Starts the effect of each accepted swap and then empties the list, so a swap is served once.
void MatchControl::handleEffectSwapMatches() {
    for (const MatchSwap& swap : effectSwapWaitMatchList) {
        if (swap.noneColorEffectSwapWithNormal) {
            fireSpecialSwappedWithPlain(swap);
        } else {
            effectPiecesSwapToMatch(swap);
        }
        // The aimed colour was locked while the swap showed; from here on the effect holds its own targets.
        for (uint64_t id : swap.colorPiecesAimLockSwapID) {
            Pieces* pieces = level.getPiecesWithID(id);
            // A piece that the effect has already put into a match is left as it is, and an id
            // that is no longer found is skipped.
            if (pieces && pieces->isMatchStateNone()) pieces->decreaseSwapLock();
        }
    }
    effectSwapWaitMatchList.clear();
}

void MatchControl::fireSpecialSwappedWithPlain(const MatchSwap& swap) {
    Pieces* special = swap.noneColorEffectPieces;
    const Pieces* plain = special == swap.PiecesA ? swap.PiecesB : swap.PiecesA;
    // Jam goes from the plain piece's cell to the special's before the special fires, since an
    // effect such as the single bomb looks for jam on its own cell when it starts.
    if (hasJam(plain->cell())) tryCreateJamAtColumnRow(special->Column, special->Row, true);
    tryMakePiecesMatch(special, MatchInfoDef(special->getMatchTypeWhenStriked(), MatchWay_SwapEffectWithNormal));
}

// The piece that the player dragged is the centre of every combination.
void MatchControl::effectPiecesSwapToMatch(const MatchSwap& swap) {
    Pieces* center = swap.PiecesA;
    // Neither piece may join a chain while the combination is being set up. The colour bomb with a
    // plain partner may switch the partner back on.
    swap.PiecesA->NormalMatchEnable = false;
    swap.PiecesB->NormalMatchEnable = false;
    // Colour bombs branch off here because sortOf would take them for lines.
    if (swap.isContainColorPieces()) return combineWithColorBomb(swap);
    if (!swap.isEffectPiecesSwapMatch()) return;

    Pieces* first = swap.PiecesA;
    Pieces* second = swap.PiecesB;
    // Puts the pair in the order fish, bomb, line, so that six cases are enough. When a line is
    // dragged onto a bomb, the bomb becomes first and the line second, but center still points to
    // the line.
    if (sortOf(second) < sortOf(first)) std::swap(first, second);

    // After the ordering, a line in first place means that both are lines.
    if (sortOf(first) == Sort::Line) return swap_effectHorWithVerMatch(first, second, center);
    if (sortOf(first) == Sort::Bomb) {
        // No centre is passed: two of the same sort are not exchanged, so first is still the
        // dragged piece.
        if (sortOf(second) == Sort::Bomb) return swap_effectBombWithBombMatch(first, second);
        return swap_effectBombWithHorVerMatch(first, second, center);
    }
    switch (sortOf(second)) {
        case Sort::Fish: return swap_effectFishWithFishMatch(first, second, center);
        case Sort::Bomb: return swap_effectFishWithBombMatch(first, second, center);
        case Sort::Line: return swap_effectFishWithHorVerMatch(first, second, center);
    }
}

void MatchControl::combineWithColorBomb(const MatchSwap& swap) {
    if (swap.isColorEffectWithColorEffect()) return swap_effectColorWithEffectColorMatch(swap.PiecesA, swap.PiecesB);

    // Two colour bombs have left already, so just one of the pair is the bomb and this finds
    // which. The colour to aim at was settled with the swap and is merely handed on.
    const bool bombDragged = swap.PiecesA->EffectType() == PiecesEffect_Color;
    Pieces* bomb = bombDragged ? swap.PiecesA : swap.PiecesB;
    Pieces* other = bombDragged ? swap.PiecesB : swap.PiecesA;
    // A special that has a colour counts as a plain piece when it is dragged onto the bomb, but not the other way.
    if (other->isNormalEffectPieces() && (bombDragged || !other->isCouldNormalMatchType())) {
        swap_effectColorWithEffectMatch(bomb, other, swap.colorPiecesAimPiecesType);
    } else if (other->isCouldNormalMatchType()) {
        swap_effectColorWithNormalMatch(bomb, other, swap.colorPiecesAimPiecesType);
    }
}

// Uses up both specials and credits the combination. True when it stands on jam.
bool MatchControl::startCombination(Pieces* piecesA, Pieces* piecesB, EffectSwapEnum combination,
                                    MissionTypeEnum mission) {
    // Both pieces go into their match before the jam is shared and the points are given.
    piecesIntoMatchOfSwapEffect(piecesA, MatchType_SwapEffect, combination);
    piecesIntoMatchOfSwapEffect(piecesB, MatchType_SwapEffect, combination);
    return creditCombination(piecesA, piecesB, combination, mission);
}

bool MatchControl::creditCombination(Pieces* piecesA, Pieces* piecesB, EffectSwapEnum combination,
                                     MissionTypeEnum mission) {
    // Spreads the jam between the two cells and reports it. The mission is credited at the cell of
    // piecesA, which need not be the centre of the combination.
    const bool jam = shareJam(*piecesA, *piecesB);
    level.completeFixedTypeMission(mission, piecesA->Column, piecesA->Row);
    ScoreControl::getInstance()->swapEffectGetScore(combination, piecesA, piecesB);
    return jam;
}

void MatchControl::swap_effectHorWithVerMatch(Pieces* piecesA, Pieces* piecesB, Pieces* centerPieces) {
    startCombination(piecesA, piecesB, EffectSwap_LineWithLine, Mission_SwapHorVer);
    const Pieces* other = centerPieces == piecesA ? piecesB : piecesA;
    // Nothing is hit yet. The record holds the ids of the four heads, so the message below can
    // announce them now and joinCombination can give them to the lines when the countdown ends.
    const auto& record =
        startEffect<LineWithLineMatchDelay>(centerPieces->Column, centerPieces->Row, other->Column, other->Row);

    MsgLineWithLineMatch message(piecesA, piecesB, centerPieces->Column, centerPieces->Row);
    message.left_id = record.left_id;
    message.right_id = record.right_id;
    message.top_id = record.top_id;
    message.bottom_id = record.bottom_id;
    post(message);
}

void MatchControl::handleLineWithLineDelayMatch(LineWithLineMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    const auto [column, row] = record.origin();
    joinCombination(effectHorizontalPiecesMatch(column, row, EffectSwap_LineWithLine, MatchWay_None), record,
                    record.left_id, record.right_id);
    joinCombination(effectVerticalPiecesMatch(column, row, EffectSwap_LineWithLine, MatchWay_None), record,
                    record.bottom_id, record.top_id);
    // The two lines are effects of their own from here on, so this record has nothing left to wait
    // for.
    record.MatchComplete = true;
}

void MatchControl::swap_effectBombWithHorVerMatch(Pieces* bombPieces, Pieces* linePieces, Pieces* centerPieces) {
    const bool jam = startCombination(bombPieces, linePieces, EffectSwap_BombWithLine, Mission_SwapBombHorVer);
    // The centre is the dragged piece, which may be either the bomb or the line, so the other cell
    // has to be worked out.
    const Pieces* other = centerPieces == bombPieces ? linePieces : bombPieces;

    CellList block;
    for (CoordinateInt offset : kBlockOffsets) {
        if (level.isMatchZoneColumnRow(centerPieces->cell() + offset)) block.push_back(centerPieces->cell() + offset);
    }
    // Jam under either special covers the whole block before any line starts.
    if (jam) tryCreateJamWithPos(block);

    auto& record =
        startEffect<BombWithLineMatchDelay>(centerPieces->Column, centerPieces->Row, other->Column, other->Row);
    // The block is moved into the record, so the loop below must read it from there.
    record.centerRoundPosList = std::move(block);
    // The cells stay closed to the refill through both waves of lines. The Release stage opens the
    // same list again, so each closing has its opening.
    for (CoordinateInt cell : record.centerRoundPosList) forbidFill(cell);

    MsgBombWithLineMatch message(bombPieces, linePieces, centerPieces);
    message.centerColumn = centerPieces->Column;
    message.centerRow = centerPieces->Row;
    announceHeads(message, record);
    post(message);
}

// Each countdown leads to one stage: the rows start, then the columns after the configured wait,
// and half a second later the block is given back to the refill.
void MatchControl::handleBombWithLineDelayMatch(BombWithLineMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    using Stage = BombWithLineMatchDelay::Stage;
    switch (record.MatchStep) {
        case Stage::Rows:
            startBombWithLineRows(record);
            record.MatchStep = Stage::Columns;
            record.DelayTime = MatchConfig::Cof_BombWithLineWaitTime_2;
            break;
        case Stage::Columns:
            startBombWithLineColumns(record);
            record.MatchStep = Stage::Release;
            record.DelayTime = kBlockHoldTime;
            break;
        case Stage::Release:
            for (CoordinateInt cell : record.centerRoundPosList) allowFill(cell);
            record.MatchComplete = true;
            break;
    }
}

void MatchControl::startBombWithLineRows(const BombWithLineMatchDelay& record) {
    for (int i = 0; i < 3; ++i) {
        // Runs from one row below the centre to one above: a centre in row 4 gives 3, 4 and 5. A
        // row outside the zone is skipped, but i still counts it, so the others keep the ids that
        // were announced for them.
        const CoordinateInt start(record.OriginalColumn, record.OriginalRow + i - 1);
        if (!level.isMatchZoneColumnRow(start)) continue;
        auto& line = effectHorizontalPiecesMatch(start.column, start.row, EffectSwap_BombWithLine, MatchWay_None);
        joinCombination(line, record, record.leftIds[i], record.rightIds[i]);
    }
}

void MatchControl::startBombWithLineColumns(const BombWithLineMatchDelay& record) {
    for (int i = 0; i < 3; ++i) {
        // The same for the columns, from left to right: a centre in column 4 gives 3, 4 and 5.
        const CoordinateInt start(record.OriginalColumn + i - 1, record.OriginalRow);
        if (!level.isMatchZoneColumnRow(start)) continue;
        auto& line = effectVerticalPiecesMatch(start.column, start.row, EffectSwap_BombWithLine, MatchWay_None);
        joinCombination(line, record, record.bottomIds[i], record.topIds[i]);
        // The rows have hit the corners of the block already.
        if (start != record.origin()) {
            // With the centre at (4, 4), the left column starts at (3, 4) and skips (3, 5) and (3,
            // 3). The middle column has no corners to skip.
            line.addNeedSkipPos(start + MatchDefine::CoorDirection_Top);
            line.addNeedSkipPos(start + MatchDefine::CoorDirection_Bottom);
        }
    }
}

// Like the single bomb, two bombs have no rings: Cof_BombWithBombHandleType makes no difference.
void MatchControl::swap_effectBombWithBombMatch(Pieces* piecesA, Pieces* piecesB) {
    const bool jam = startCombination(piecesA, piecesB, EffectSwap_BombWithBomb, Mission_SwapBombBomb);
    auto& record = startEffect<BombWithBombMatchDelay>(piecesA->Column, piecesA->Row, piecesB->Column, piecesB->Row,
                                                       MatchConfig::Cof_BombWithBombWaitTime_1);
    forbidFill(record.otherPos);
    forbidFill(record.origin());
    record.bombMatchList = blastCells(record.origin(), MatchConfig::Cof_Match_BombWithBomb_Range);
    // The second bomb's cell is not to be hit, so it leaves the list. That also hides it from
    // releaseBlast, which is why handleBombWithBombDelayMatch has to open it separately.
    std::erase(record.bombMatchList, record.otherPos);
    record.matchInfo.attackJam = jam;
    post(MsgBombWithBombMatch(piecesA, piecesB, piecesA->Column, piecesA->Row, record.bombMatchList));
}

void MatchControl::handleBombWithBombDelayMatch(BombWithBombMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    // The first countdown hits the cells and sets the second wait; the next one releases them and
    // completes the record.
    stepBlast(record, MatchConfig::Cof_BombWithBombWaitTime_2);
    if (record.MatchComplete) allowFill(record.otherPos);
}

void MatchControl::swap_effectColorWithEffectColorMatch(Pieces* piecesA, Pieces* piecesB) {
    const bool jam = startCombination(piecesA, piecesB, EffectSwap_ColorWithColor, Mission_SwapColorColor);
    auto& record = startEffect<ColorWithColorMatchDelay>(piecesA->Column, piecesA->Row, piecesB->Column, piecesB->Row,
                                                         MatchConfig::Cof_ColorWithColorMatchWaitTime);
    record.matchInfo.attackJam = jam;
    post(MsgColorWithColorMatch(piecesA, piecesB));
}

void MatchControl::handleColorWithColorDelayMatch(ColorWithColorMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;

    // In model 2 the whole zone is hit in one go; otherwise each countdown adds one ring.
    if (MatchConfig::Cof_ColorWithColorMatchModel == 2) {
        for (CoordinateInt cell : ZoneWalk::byColumns()) hitCellAndFences(record.matchInfo, cell);
        record.MatchComplete = true;
    } else {
        const CoordinateInt outwards =
            record.horizontalRelation ? MatchDefine::CoorDirection_Left : MatchDefine::CoorDirection_Top;
        // The left bomb of a horizontal pair or the upper one of a vertical pair. Bombs at (3, 5)
        // and (4, 5) give (3, 5), and one step against outwards gives (4, 5) for the other half.
        // This relies on the two being neighbours.
        const CoordinateInt bomb(std::min(record.columnA, record.columnB), std::max(record.rowA, record.rowB));
        ++record.MatchTimes;
        // A half that has run off the zone is not tried again, while the other goes on until it
        // has run off too.
        if (!record.completeA) record.completeA = !hitHalfRing(record, bomb, outwards);
        if (!record.completeB) record.completeB = !hitHalfRing(record, bomb - outwards, -outwards);
        record.DelayTime = MatchConfig::Cof_ColorWithColorMatchGapTime;
        record.MatchComplete = record.completeA && record.completeB;
    }
    // The lock was taken when the swap was accepted.
    if (record.MatchComplete) level.decreaseGlobalSwapLock();
}

// The far edge of the ring and then its two arms. False when none of it lies in the match zone.
bool MatchControl::hitHalfRing(ColorWithColorMatchDelay& record, CoordinateInt bomb, CoordinateInt outwards) {
    const int radius = record.MatchTimes;
    const CoordinateInt along =
        record.horizontalRelation ? MatchDefine::CoorDirection_Top : MatchDefine::CoorDirection_Right;
    // The sign decides just which arm is hit first: the upper one for a horizontal pair, the left
    // one for a vertical pair.
    const CoordinateInt firstArm = (record.horizontalRelation ? along : -along) * radius;

    CellList cells;
    // The edge has 2 * radius + 1 cells, corners included, and the arms add 2 * radius more: for
    // radius 2 that is 5 + 4 = 9.
    for (int i = -radius; i <= radius; ++i) cells.push_back(bomb + outwards * radius + along * i);
    // The arms stop short of radius, where the edge has its corners, and begin level with the
    // bomb, so the two halves meet without hitting a cell twice.
    for (int i = 0; i < radius; ++i) {
        cells.push_back(bomb + outwards * i + firstArm);
        cells.push_back(bomb + outwards * i - firstArm);
    }
    // Cells outside the zone go before the hits, and what is left also decides the result: an
    // empty list ends this half.
    std::erase_if(cells, [&](CoordinateInt cell) { return !level.isMatchZoneColumnRow(cell); });

    for (CoordinateInt cell : cells) hitCellAndFences(record.matchInfo, cell);
    return !cells.empty();
}

}  // namespace MatchThree
