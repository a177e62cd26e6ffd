// The colour bomb: alone, with a plain piece, and with a special, into which it turns a whole colour.
#include <algorithm>

#include "engine/board/messages.h"
#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"
#include "engine/turn/score/score_control.h"

namespace MatchThree {
namespace {

// A pause up to this long is none: the next target follows in the same frame.
constexpr float kShortestPause = 0.001f;
// Keeps queued specials from firing until every piece has been converted.
constexpr float kUntilConverted = 999999.0f;

// Keeps a target where it is, and out of chains, until its turn comes.
void holdTarget(Pieces& target) {
    target.NormalMatchEnable = false;
    // The locks are raised and lowered in steps, so this must be matched by one letTargetGo for a
    // piece that goes back into play.
    target.increaseDropLock();
    target.increaseSwapLock();
    if (MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch) target.increaseBeEffectMatchLock();
}

void letTargetGo(Pieces& target) {
    target.NormalMatchEnable = true;
    target.decreaseDropLock();
    target.decreaseSwapLock();
    // Tests the same setting as holdTarget did; if it changed between the two calls, the lock
    // would be left unbalanced.
    if (MatchConfig::Cof_ColorEffectMatchForbidTargetBeMatch) target.decreaseBeEffectMatchLock();
}

// How long the bomb itself stays on the board.
float colorBombLifetime(size_t targets) {
    // Adds up the first countdown, one pause for each target, the wait after the last mark and the
    // time of the match itself. With 0.5, 0.1, 0.3 and 0.2, ten targets give 0.5 + 1.0 + 0.3 + 0.2
    // = 2.0.
    return MatchConfig::Cof_ColorEffectMatchWaitTime_1 +
           MatchConfig::Cof_ColorEffectMatchEachWaitTime * static_cast<float>(targets) +
           MatchConfig::Cof_ColorEffectMatchWaitTime_2 + MatchConfig::Cof_PiecesMatchNeedTime;
}

// Both directions count as one sort, so a swapped horizontal special also takes in the vertical
// ones of the aimed colour.
bool isLine(PiecesEffectType effect) {
    return effect == PiecesEffect_Vertical || effect == PiecesEffect_Horizontal;
}

// Plain pieces are converted; specials join in only when they are of the swapped special's sort.
bool joinsConversion(const Pieces& pieces, PiecesEffectType swapped) {
    return pieces.couldBeCombine() || pieces.EffectType() == swapped ||
           (isLine(swapped) && isLine(pieces.EffectType()));
}

// Whatever is neither a fish nor a line is treated as a bomb. Two colour bombs do not get here, as
// combineWithColorBomb sends them elsewhere.
std::pair<EffectSwapEnum, MissionTypeEnum> combinationWith(PiecesEffectType swapped) {
    switch (swapped) {
        case PiecesEffect_Fish: return {EffectSwap_ColorWithFish, Mission_SwapColorFish};
        case PiecesEffect_Vertical: return {EffectSwap_ColorWithVer, Mission_SwapColorHorVer};
        case PiecesEffect_Horizontal: return {EffectSwap_ColorWithHor, Mission_SwapColorHorVer};
        default: return {EffectSwap_ColorWithBomb, Mission_SwapColorBomb};
    }
}

PiecesEffectType drawConvertedEffect(EffectSwapEnum combination) {
    if (combination == EffectSwap_ColorWithFish) return PiecesEffect_Fish;
    if (combination == EffectSwap_ColorWithBomb) return PiecesEffect_Bomb;
    // Each plain target of a line draws its own direction, whichever way the swapped line points:
    // 1 to 50 is horizontal, 51 to 100 vertical. Fish and bombs use no random number.
    return MatchDataPool::RandomInt(1, 100) <= 50 ? PiecesEffect_Horizontal : PiecesEffect_Vertical;
}

// The target's piece, wherever it is now; null once something else has taken it.
Pieces* idlePiecesOf(const MatchDataPool& level, const RecordColorMatch& target) {
    // The lookup goes by id, not by the recorded cell, because the piece may have moved or gone
    // since it was recorded.
    Pieces* pieces = level.getPiecesWithID(target.piecesID);
    return pieces && pieces->isMatchStateNone() ? pieces : nullptr;
}

}  // namespace

// Gives the commonest colour that a bomb may aim at, or None when no colour qualifies. Colours
// that another bomb is already aiming at are left out.
PiecesType MatchControl::getColorAimPiecesType(bool excludeMission, bool onlyBaseColorType) const {
    OrderedMap<PiecesType, int> counts;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level._chessBoard[cell];
        if (isPiecesCouldAimedByColorEffect(pieces)) ++counts[pieces->PiecesType];
    }

    PiecesType commonest = PiecesType_None;
    for (PiecesType color : level.NormalPiecesTypeOrder) {
        if (level.normalPiecesTypeColorAim.valueOr(color) || (onlyBaseColorType && color == PiecesType_Balloon) ||
            (excludeMission && level.checkPiecesTypeInMission(color))) {
            continue;
        }
        // The comparison is strict, so on a tie the colour that comes first in
        // NormalPiecesTypeOrder stays: with 5 of the first and 5 of the second, the first is
        // returned. A colour with no pieces cannot win, since it would have to exceed a count of
        // at least 0.
        if (counts.valueOr(color) > counts.valueOr(commonest)) commonest = color;
    }
    return commonest;
}

void MatchControl::setColorAimed(PiecesType color, bool aimed) {
    // The mark keeps getColorAimPiecesType from choosing the colour again. The effects that clear
    // a colour take it off when they finish, and None, which stands for no aim, gets no entry.
    if (color != PiecesType_None) level.normalPiecesTypeColorAim[color] = aimed;
}

// Collects the targets, holds them and starts the timed record; the marks and hits follow in
// handleColorDelayMatch. The walk by rows from the top sets the order in which the targets are
// marked.
ColorMatchDelay& MatchControl::effectColorPiecesMatch(Pieces* colorPieces, PiecesType piecesType) {
    std::vector<RecordColorMatch> targets;
    for (CoordinateInt cell : ZoneWalk::byRowsFromTop()) {
        Pieces* pieces = level._chessBoard[cell];
        if (!isPiecesCouldAimedByColorEffect(pieces) || pieces->PiecesType != piecesType) continue;
        // The id finds the piece again later, while the cell and the cover are noted as they are
        // now.
        targets.push_back({cell.column, cell.row, pieces->ObjUUID(), level._items[cell].isHaveTopOrderItem()});
        holdTarget(*pieces);
    }

    auto& record =
        startEffect<ColorMatchDelay>(colorPieces->Column, colorPieces->Row, piecesType, colorPieces->ObjUUID(), targets,
                                     MatchConfig::Cof_ColorEffectMatchWaitTime_1);
    // Whether the clearing spreads jam depends on the bomb's own cell, so a swap must share its
    // jam before it calls this.
    record.matchInfo.attackJam = hasJam(colorPieces->cell());
    post(MsgColorMatch(colorPieces, targets));
    colorPieces->MatchProcessTime = colorBombLifetime(targets.size());
    return record;
}

// Runs once each time the countdown ends and goes from Mark to AllowChains to Hit. When chains are
// switched off, the AllowChains stage falls through to the hit directly.
void MatchControl::handleColorDelayMatch(ColorMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;

    // This has to be tested first: markColorTargets reads targets[checkIndex] before it compares
    // the index with the size.
    if (record.willMatchRecordList.empty()) {
        setColorAimed(record.PiecesType, false);
        record.MatchComplete = true;
    } else if (record.matchStep == ColorMatchDelay::Stage::Mark) {
        markColorTargets(record);
    } else if (record.matchStep == ColorMatchDelay::Stage::AllowChains &&
               MatchConfig::Cof_ColorEffectMatchCombineEnable) {
        // For one frame the targets may form chains, and so leave specials behind.
        for (const RecordColorMatch& target : record.willMatchRecordList) {
            if (Pieces* pieces = level.getPiecesWithID(target.piecesID)) pieces->NormalMatchEnable = true;
        }
        record.matchStep = ColorMatchDelay::Stage::Hit;
    } else {
        hitColorTargets(record);
    }
}

void MatchControl::markColorTargets(ColorMatchDelay& record) {
    const std::vector<RecordColorMatch>& targets = record.willMatchRecordList;
    const float pause = MatchConfig::Cof_ColorEffectMatchEachWaitTime;
    // With a pause of 0.001 or less the loop marks every target in one call. With 0.05 and three
    // targets it marks one in each call, at 0, 0.05 and 0.10 after the first. A target that has
    // been taken is skipped but still costs its pause.
    do {
        if (Pieces* pieces = idlePiecesOf(level, targets[record.checkIndex])) markColorTarget(record, *pieces);
    } while (++record.checkIndex < targets.size() && pause <= kShortestPause);

    if (record.checkIndex < targets.size()) {
        record.DelayTime = pause;
        return;
    }
    const float wait = MatchConfig::Cof_ColorEffectMatchWaitTime_2;
    // A wait too short to notice becomes exactly zero.
    record.DelayTime = wait > kShortestPause ? wait : 0.0f;
    record.matchStep = ColorMatchDelay::Stage::AllowChains;
}

void MatchControl::markColorTarget(ColorMatchDelay& record, Pieces& target) {
    if (record.matchInfo.attackJam) tryCreateJamAtColumnRow(target.Column, target.Row, true);

    const ItemBase* cover = level.itemsAt(target.cell()).getTopOrderItem();
    if (cover) tryMatchFlyAtColumnRow(target.Column, target.Row, record.matchInfo);
    target.BeColorEffectHit = true;
    // Posted after the call on the cover, because the flag tells whether a cover was there and is
    // still idle after it.
    post(MsgColorMatchInProcess(&target, cover && cover->isMatchStateNone()));
}

// Targets that something else has taken keep their locks; they are on their way off the board.
void MatchControl::hitColorTargets(ColorMatchDelay& record) {
    std::vector<uint64_t> hitIds;
    for (const RecordColorMatch& target : record.willMatchRecordList) {
        Pieces* pieces = idlePiecesOf(level, target);
        if (!pieces) continue;
        hitIds.push_back(target.piecesID);
        // The locks come off before the hit, because one of them may be the lock against being hit
        // by effects.
        letTargetGo(*pieces);
        // A piece that has joined a chain during the open frame is left to that chain, though its
        // id is still reported.
        if (!pieces->BeInCombining) tryMakePiecesMatch(pieces, record.matchInfo);
        // A piece that is idle even after the hit has survived it, so it loses its mark and stays
        // in play.
        if (pieces->isMatchStateNone()) pieces->BeColorEffectHit = false;
    }
    setColorAimed(record.PiecesType, false);
    post(MsgColorMatchEnd(std::move(hitIds)));
    record.MatchComplete = true;
}

void MatchControl::swap_effectColorWithNormalMatch(Pieces* colorPieces, Pieces* normalPieces,
                                                   PiecesType aimPiecesType) {
    piecesIntoMatchOfSwapEffect(colorPieces, MatchType_SwapEffect, EffectSwap_ColorWithNormal);
    // This must come before effectColorPiecesMatch, which reads the jam from the bomb's cell
    // alone.
    shareJam(*colorPieces, *normalPieces);
    ScoreControl::getInstance()->swapEffectGetScore(EffectSwap_ColorWithNormal, colorPieces, nullptr);
    const ColorMatchDelay& record = effectColorPiecesMatch(colorPieces, aimPiecesType);

    // When another bomb is already clearing its colour, the partner is no target: it goes back into play.
    if (std::ranges::count(record.willMatchRecordList, normalPieces->ObjUUID(), &RecordColorMatch::piecesID) == 0) {
        // Takes back what effectPiecesSwapToMatch switched off for both swapped pieces.
        normalPieces->NormalMatchEnable = true;
        if (normalPieces->couldSwapMatchDirectly()) normalPieces->decreaseSwapLock();
    }
}

void MatchControl::swap_effectColorWithEffectMatch(Pieces* colorPieces, Pieces* otherPieces, PiecesType aimPiecesType) {
    // The result is kept for the record below, which has no single bomb cell to read the jam from
    // when it converts its targets.
    const bool jam = shareJam(*colorPieces, *otherPieces);
    const auto [combination, mission] = combinationWith(otherPieces->EffectType());
    piecesIntoMatchOfSwapEffect(colorPieces, MatchType_SwapEffect, combination);
    level.completeFixedTypeMission(mission, colorPieces->Column, colorPieces->Row);
    ScoreControl::getInstance()->swapEffectGetScore(combination, colorPieces, nullptr);

    // The swapped special goes in first whatever its colour, and the scan leaves it out so that it
    // is not listed twice. The list therefore has at least one entry, which the loop in the
    // handler relies on.
    std::vector<Pieces*> targets{otherPieces};
    for (CoordinateInt cell : ZoneWalk::byRowsFromTop()) {
        Pieces* pieces = level._chessBoard[cell];
        if (pieces != otherPieces && isPiecesCouldAimedByColorEffect(pieces) && pieces->PiecesType == aimPiecesType &&
            joinsConversion(*pieces, otherPieces->EffectType())) {
            targets.push_back(pieces);
            holdTarget(*pieces);
        }
    }

    startEffect<ColorWithNormalEffectDelay>(combination, targets, aimPiecesType).matchInfo.attackJam = jam;
    post(MsgColorWithNormalEffectMatch(colorPieces, otherPieces, targets));
    colorPieces->MatchProcessTime = colorBombLifetime(targets.size());
    // Specials converted early wait in the automatic queue until
    // handleColorWithNormalEffectDelayMatch sets a real gap after the last one.
    AutoMatchTimeGap = kUntilConverted;
}

void MatchControl::handleColorWithNormalEffectDelayMatch(ColorWithNormalEffectDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;

    const std::vector<Pieces*>& targets = record.piecesRecrodList;
    const float pause = MatchConfig::Cof_EffectColorWithEffectEachWaitTime;
    do {
        Pieces* target = targets[record.checkIndex];
        // A target that is being matched already or has left the board is passed over, but its
        // pause still runs.
        if (target->isMatchStateNone() && isOnBoard(target)) convertColorTarget(record, *target);
    } while (++record.checkIndex < targets.size() && pause <= kShortestPause);

    if (record.checkIndex < targets.size()) {
        record.DelayTime = pause;
        return;
    }
    // All the targets have been dealt with, so the queued specials may now begin to fire.
    AutoMatchTimeGap = MatchConfig::Cof_EffectColorWithEffectWaitTime_2;
    setColorAimed(record.aimPiecesType, false);
    record.MatchComplete = true;
}

void MatchControl::convertColorTarget(const ColorWithNormalEffectDelay& record, Pieces& target) {
    if (record.matchInfo.attackJam) tryCreateJamAtColumnRow(target.Column, target.Row, true);
    // A target that is a special already, such as the swapped one, keeps its effect and makes no
    // draw.
    if (target.couldBeCombine()) target.changePiecesEffect(drawConvertedEffect(record.EffectSwapType));

    // Under a cover that survives the hit, the new special stays on the board.
    bool willFire = true;
    ItemBase* cover = level.itemsAt(target.cell()).getTopOrderItem();
    if (cover && cover->itemNeedEffectMatch()) {
        itemIntoMatchStart(cover, MatchInfoDef(MatchType_Color));
        // The level is read after the hit: a cover left at 1 keeps the special on the board, one
        // that is down to 0 lets it fire.
        willFire = cover->ItemLevel() <= 0;
    }

    if (willFire) {
        target.BeColorEffectHit = true;
        piecesIntoAutoMatch(&target);
    } else {
        // The special stays, so it needs its locks off to fall, be swapped and join chains again.
        // One that fires keeps them.
        letTargetGo(target);
    }
    post(MsgColorWithNormalEffectMatchInProcess(&target, willFire));
}

}  // namespace MatchThree
