/*
 * Each frame releases the turned pieces whose wait is over, then plays the next queued hit of each
 * egg, and hatches ready eggs at once if the settings say so. Hatching locks the chosen pieces and
 * puts them on a timed list, whose expiry takes the same locks off again. The phase stays open
 * while that list, the settling time or a hit is still running.
 */
#include "engine/elements/blockers/egg_control.h"

#include <algorithm>
#include <utility>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"

namespace MatchThree {

namespace {

constexpr PiecesType kHatchedColour = PiecesType_B;
// Keeps the phase open a moment past the last release, so that the hatched pieces get their chance to match.
constexpr float kSettleTime = 0.01f;
// Picks go on drawing after the candidates have run out, so an absurd "eggNum" would stall the frame.
constexpr int kMaxPicks = 10'000;

}  // namespace

void EggControl::updateEggs(float dTime) {
    // Runs before the hatching below, so pieces turned in this frame lose none of their wait to
    // it.
    updateBroodPieces(dTime);
    updateEggStatus(dTime);
    if (MatchConfig::Cof_EggBroodImmediately) checkEggBrood();
}

bool EggControl::handleComplete() {
    const auto showsHit = [](const ItemEgg& egg) {
        return egg.EggState == Egg_State_Wait || !egg.waitTimeList.empty();
    };
    return broodPiecesList.empty() && waitTime <= 0.0f && !anyRecorded<ItemEgg>(level, Ele_Egg, showsHit);
}

void EggControl::updateBroodPieces(float dTime) {
    if (broodPiecesList.empty()) return;
    // Set before the countdown, so the frame that empties the list still leaves the full settling
    // time, which update lowers from the next frame on.
    waitTime = kSettleTime;
    broodPiecesList.countDown(dTime, [](Pieces* pieces) {
        pieces->decreaseDropLock();
        pieces->decreaseSwapLock();
        pieces->decreaseBeEffectMatchLock();
        pieces->NormalMatchEnable = true;
    });
}

void EggControl::updateEggStatus(float dTime) {
    for (ItemEgg* egg : level.elements<ItemEgg>(Ele_Egg)) {
        if (egg->EggState == Egg_State_Wait) {
            // The branches exclude each other, so an egg that returns to normal here plays its
            // next queued hit a frame later at the earliest.
            if (!egg->decreaseCDTime(dTime)) egg->EggState = Egg_State_Normal;
        } else if (!egg->waitTimeList.empty()) {
            // Copies both values, as the erase below destroys the front entry.
            const auto [levelWhenHit, seconds] = egg->waitTimeList.front();
            egg->waitTimeList.erase(egg->waitTimeList.begin());
            post(MsgItemEggMatch(egg, levelWhenHit));
            egg->EggState = Egg_State_Wait;
            egg->CutDownTime = seconds;
        }
    }
}

bool EggControl::checkEggBrood() {
    bool hatched = false;
    for (ItemEgg* egg : level.elements<ItemEgg>(Ele_Egg)) {
        if (!egg->isBroodEnable()) continue;
        hatch(*egg);
        hatched = true;
    }
    return hatched;
}

void EggControl::hatch(ItemEgg& egg) {
    // Searched afresh for each egg: pieces that an earlier egg turned now have the hatched colour
    // and are left out.
    Candidates candidates(findPiecesForEggBrood());
    std::vector<Pieces*> turned;
    // Each pick draws, even when every candidate is taken already.
    for (int picks = 1; picks <= std::min(level.EggCreateNum, kMaxPicks); ++picks) candidates.takeOneInto(turned);

    for (Pieces* pieces : turned) {
        pieces->PiecesType = kHatchedColour;
        pieces->increaseDropLock();
        pieces->increaseSwapLock();
        pieces->increaseBeEffectMatchLock();
        pieces->NormalMatchEnable = false;
        broodPiecesList.add(pieces, MatchConfig::Cof_EggBroodWaitTime);
    }
    egg.NeedBrood = false;
    // The egg is not removed by hatching; it starts over at its highest level.
    egg.SetItemLevel(egg.getMaxLevel());
    post(MsgItemEggBrood(&egg, std::move(turned)));
}

std::vector<Pieces*> EggControl::findPiecesForEggBrood() const {
    std::vector<Pieces*> found;
    for (CoordinateInt cell : cellsOfMatchZone()) {
        Pieces* pieces = freePieceAt(level, cell);
        if (pieces && isPlain(*pieces) && pieces->PiecesType != kHatchedColour) found.push_back(pieces);
    }
    return found;
}

}  // namespace MatchThree
