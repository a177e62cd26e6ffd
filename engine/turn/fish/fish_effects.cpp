// A fish splashes the cells around it and flies to a target, where it sets off whatever it was swapped with.
#include <array>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/elements/blockers/item_fence_control.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// One fish splashes the first four, two fish all eight.
constexpr std::array<CoordinateInt, 8> kSplashOffsets{
    {{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}}};

// The matchStep of a combination's message.
constexpr int kSwapped = 1;
// Follows kSwapped when the wait is over, once the pair has been consumed and before its fish are
// launched.
constexpr int kFired = 2;

// The two specials of a combination vanish at once when its fish leave.
constexpr float kVanishTime = 0.01f;

}  // namespace

void MatchControl::effectFishPiecesMatch(PiecesType piecesType, int beginColumn, int beginRow) {
    launchFish(piecesType, {beginColumn, beginRow}, FishMix_None);
}

// Starts two effects, the splash first, because the flight needs the splash cells to keep its fish
// away from them.
void MatchControl::launchFish(PiecesType color, CoordinateInt start, FishMixType mix) {
    const FishFlyInfo fish(color, mix, start.column, start.row);
    std::vector<FishFlyInfo> school{fish};
    if (mix == FishMix_FishFish) {
        // Replaces the single fish: three copies, or five with DoubleAmountFish.
        school.assign(level.DoubleAmountFish ? 5 : 3, fish);
    } else if (level.DoubleAmountFish) {
        // The extra fish carries no mix, so the line or bomb goes off once and not at both
        // targets.
        school.emplace_back(color, FishMix_None, start.column, start.row);
    }
    strikeFishFly(std::move(school), fishRoundMatch(start.column, start.row, mix));
}

FishRoundMatchDelay& MatchControl::fishRoundMatch(int startColumn, int startRow, FishMixType fishMixType) {
    auto& splash = startEffect<FishRoundMatchDelay>(startColumn, startRow, fishMixType);
    // Read at the launch and kept, so the splash spreads jam according to the start cell as it was
    // before the wait.
    splash.matchInfo.attackJam = hasJam(splash.origin());
    // Taking the first four works only because the direct neighbours lead the offset table and the
    // diagonals follow.
    splash.matchPosList =
        tilesAround(splash.origin(), std::span(kSplashOffsets).first(fishMixType == FishMix_FishFish ? 8 : 4));
    return splash;
}

void MatchControl::handleFishRoundDelayMatch(FishRoundMatchDelay& splash, float dTime) {
    if (splash.countDown(dTime)) {
        for (CoordinateInt cell : splash.matchPosList) {
            highlight(cell, splash.matchInfo.matchType);
            fixedPosHappenEffectMatch(splash.matchInfo, cell.column, cell.row, true);
        }
        // There is no return here, so the fences below are tried in this last frame too.
        splash.MatchComplete = true;
    }

    // The fences are tried in every frame of the wait, not only at its end.
    hitFences(splash.matchInfo, splash.origin());
    if (splash.FishMixType != FishMix_FishFish) return;
    for (CoordinateInt step : MatchDefine::FourCoorDirectionList) {
        const CoordinateInt neighbour = splash.origin() + step;
        for (CoordinateInt side : MatchDefine::FourCoorDirectionList) {
            // Skips the sides that face towards and away from the origin. For the neighbour at (0,
            // 1), the sides (1, 0) and (-1, 0) remain, which are its borders with the diagonal
            // cells; four neighbours with two sides each make eight tries.
            if (side == step || side == -step) continue;
            ItemFenceControl::getInstance()->tryMatchItemFence(splash.matchInfo, neighbour.column, neighbour.row, side);
        }
    }
}

FishMatchDelay& MatchControl::strikeFishFly(std::vector<FishFlyInfo> fishFlyList, const FishRoundMatchDelay& splash) {
    // No fish aims at what is about to be cleared anyway.
    auto excluded = spareCells_.lend();
    // Filled once and used for all fish of the school. The targets of the fish themselves are kept
    // apart by reservation instead.
    excluded->assign(splash.matchPosList.begin(), splash.matchPosList.end());
    for (const Pieces* queued : _autoMatchList) excluded->push_back(queued->cell());

    auto& flight =
        startEffect<FishMatchDelay>(splash.FishMixType == FishMix_FishFish ? MatchConfig::Cof_FishWithFishFlyTime
                                                                           : MatchConfig::Cof_FishFlyWaitTime);
    // By reference, since the jam flag and the target are written into each fish.
    for (FishFlyInfo& fish : fishFlyList) {
        // Has to precede findTargetPos, which considers a jam mission only for a fish with
        // attachJam. One such fish is enough to let the hits of the whole flight spread jam.
        if (hasJam({fish.startColumn, fish.startRow})) {
            fish.attachJam = true;
            flight.matchInfo.attackJam = true;
        }
        const CoordinateInt target = fishControl.findTargetPos(fish, *excluded);
        // Reserved before the next fish searches, so that three fish get three different targets
        // as long as enough cells are free.
        if (target != kNoCell) reserveTarget(target);
        flight.increaseFishFly(fish);
    }
    // Posted after the loop, when the targets of all fish are known.
    post(MsgFishStartFly(flight.FishFlyList, splash.matchPosList));
    return flight;
}

void MatchControl::handleFishDelayMatch(FishMatchDelay& flight, float dTime) {
    if (!flight.countDown(dTime)) return;
    for (const FishFlyInfo& fish : flight.FishFlyList) {
        const int column = fish.targetColumn;
        const int row = fish.targetRow;
        // Such a fish reserved nothing, so it must not release anything either.
        if (CoordinateInt(column, row) == kNoCell) continue;

        fixedPosHappenEffectMatch(flight.matchInfo, column, row, true);
        // Each fish gives back its own reservation, also when two of them share a cell. This comes
        // before the special goes off on the cell.
        releaseTarget({column, row});
        switch (fish.fishMixType) {
            case FishMix_LineVertical: effectVerticalPiecesMatch(column, row, EffectSwap_None, MatchWay_None); break;
            case FishMix_LineHorizontal:
                effectHorizontalPiecesMatch(column, row, EffectSwap_None, MatchWay_None);
                break;
            case FishMix_Bomb: effectBombPiecesMatch(column, row); break;
            default: break;
        }
    }
    flight.MatchComplete = true;
}

// Only credits the swap and starts the wait; the pair is consumed and the fish launched by
// handleFishWithLineDelayMatch.
void MatchControl::swap_effectFishWithHorVerMatch(Pieces* fish, Pieces* line, Pieces* center) {
    creditCombination(fish, line, EffectSwap_FishWithLine, Mission_SwapFishHorVer);
    startEffect<FishWithLineMatchDelay>(fish, line, center->Column, center->Row);
    post(MsgFishWithLineMatch(fish, line, kSwapped));
}

void MatchControl::swap_effectFishWithFishMatch(Pieces* fishA, Pieces* fishB, Pieces* center) {
    creditCombination(fishA, fishB, EffectSwap_FishWithFish, Mission_SwapFishFish);
    startEffect<FishWithFishMatchDelay>(fishA, fishB, center->Column, center->Row);
    post(MsgFishWithFishMatch(fishA, fishB, kSwapped));
}

void MatchControl::swap_effectFishWithBombMatch(Pieces* fish, Pieces* bomb, Pieces* center) {
    creditCombination(fish, bomb, EffectSwap_FishWithBomb, Mission_SwapFishBomb);
    startEffect<FishWithBombMatchDelay>(fish, bomb, center->Column, center->Row);
    post(MsgFishWithBombMatch(fish, bomb, kSwapped));
}

void MatchControl::consumeFishPair(Pieces* fish, Pieces* other, EffectSwapEnum combination) {
    for (Pieces* special : {fish, other}) {
        piecesIntoMatchOfSwapEffect(special, MatchType_SwapEffect, combination);
        // Set after the match has begun, so that the short time replaces whatever the call above
        // may have set.
        special->MatchProcessTime = kVanishTime;
        // A cover that has grown over it since the swap has taken the blow, so it goes back into play.
        if (special->isMatchStateNone()) {
            // Gives back the lock taken for the swap. Normal matching returns only if no other
            // swap lock is left on the piece.
            special->decreaseSwapLock();
            special->NormalMatchEnable = !special->isSwapLocked();
        }
    }
}

void MatchControl::handleFishWithLineDelayMatch(FishWithLineMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    // The pair is consumed before the launch, so the search for targets already sees both specials
    // in their new state.
    consumeFishPair(record.fishPieces, record.linePieces, EffectSwap_FishWithLine);
    post(MsgFishWithLineMatch(record.fishPieces, record.linePieces, kFired));
    // The line's direction is carried by the fish and set off at its target, not at the place of
    // the swap.
    const bool vertical = record.linePieces->EffectType() == PiecesEffect_Vertical;
    launchFish(record.fishPieces->PiecesType, record.origin(),
               vertical ? FishMix_LineVertical : FishMix_LineHorizontal);
    record.MatchComplete = true;
}

void MatchControl::handleFishWithFishDelayMatch(FishWithFishMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    consumeFishPair(record.fishPiecesA, record.fishPiecesB, EffectSwap_FishWithFish);
    post(MsgFishWithFishMatch(record.fishPiecesA, record.fishPiecesB, kFired));
    // The colour comes from the first fish alone. The splash and the flight join the effect list
    // during its walk, so both take their first step in this same frame.
    launchFish(record.fishPiecesA->PiecesType, record.origin(), FishMix_FishFish);
    record.MatchComplete = true;
}

void MatchControl::handleFishWithBombDelayMatch(FishWithBombMatchDelay& record, float dTime) {
    if (!record.countDown(dTime)) return;
    consumeFishPair(record.fishPieces, record.bombPieces, EffectSwap_FishWithBomb);
    post(MsgFishWithBombMatch(record.fishPieces, record.bombPieces, kFired));
    // FishMix_Bomb splashes only the four direct neighbours at the start; the blast follows where
    // the fish lands.
    launchFish(record.fishPieces->PiecesType, record.origin(), FishMix_Bomb);
    record.MatchComplete = true;
}

}  // namespace MatchThree
