/*
 * Finds jellies whose quarters are all worn down and turns each into a delayed explosion, with the
 * same templates for cakes and bombs. Starting one puts the quarters into the matching state,
 * takes them off the element records and raises the global swap lock. The explosion's end marks
 * the quarters as over and lowers that lock.
 */
#include "engine/elements/blockers/jelly_controls.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/turn/effects/obstacle_delays.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

namespace {

// The explosion ends the quarters, not their clocks.
constexpr float kUntilExplosionEnds = 99999.0f;

// The quarters of a jelly bomb answer with their owner's level, so one test serves both kinds.
template <typename Jelly>
Jelly* findWornDown(const MatchDataPool& level, MyElement kind) {
    const auto isSpent = [](const Jelly* quarter) { return quarter->ItemLevel() <= 0; };
    for (Jelly* jelly : level.elements<Jelly>(kind)) {
        // Only a quarter that answers isReality can become the owner; the others are reached
        // through related(). One quarter above level 0 is enough to hold the whole jelly back.
        if (jelly->isReality() && isSpent(jelly) && std::ranges::all_of(jelly->related(), isSpent)) return jelly;
    }
    return nullptr;
}

void startExploding(MatchDataPool& level, ItemBase& quarter) {
    quarter.MatchState = MatchState_Matching;
    quarter.MatchProcessTime = kUntilExplosionEnds;
    // Off the records, the jelly is not found by findWornDown again; otherwise the loop in trigger
    // would keep picking the same owner.
    level.removeElementRecord(&quarter);
}

template <typename Jelly, typename Explosion, typename Message>
bool trigger(MatchDataPool& level, MyElement kind) {
    bool exploded = false;
    // The search starts again after each explosion, because startExploding has changed the records
    // it walks.
    while (Jelly* owner = findWornDown<Jelly>(level, kind)) {
        startExploding(level, *owner);
        for (Jelly* quarter : owner->related()) startExploding(level, *quarter);

        auto explosion =
            std::make_unique<Explosion>(owner->Column, owner->Row, owner, MatchConfig::Cof_JellyCakeBombMatchWaitTime);
        // True only if every corner cell holds jam at this moment; one without it makes it false.
        // It must be set before the explosion is moved away below.
        explosion->matchInfo.attackJam = std::ranges::all_of(
            explosion->cornerPosList, [&](CoordinateInt cell) { return level.itemsAt(cell).isHaveFixedItem(Ele_Jam); });
        GameDirector::getInstance().getMatchControl().increaseDelayMatch(std::move(explosion));
        // Raised once per explosion: two jellies started in one call raise it twice, and
        // endExplosion has to run for both.
        level.increaseGlobalSwapLock();
        post(Message(owner, owner->related()));

        exploded = true;
        // At the end of a phase they go one at a time, each after the board has settled again.
        if (!MatchConfig::Cof_JellyBombTriggerImmediately) break;
    }
    return exploded;
}

template <typename Jelly>
void endExplosion(MatchDataPool& level, Jelly& owner) {
    for (Jelly* quarter : owner.related()) quarter->MatchState = MatchState_MatchOver;
    owner.MatchState = MatchState_MatchOver;
    level.decreaseGlobalSwapLock();
}

}  // namespace

void JellyCakeControl::update(float /*dTime*/) {
    // Without this setting nothing starts from update, and checkJellyCakeTrigger has to be called
    // for a cake to explode.
    if (MatchConfig::Cof_JellyBombTriggerImmediately) checkJellyCakeTrigger();
}

bool JellyCakeControl::checkJellyCakeTrigger() {
    return trigger<ItemJellyCake, JellyCakeBombMatchDelay, MsgJellyCakeBombStart>(level, Ele_JellyCake);
}

void JellyCakeControl::jellyCakeBombOver(ItemJellyCake* owner) {
    endExplosion(level, *owner);
}

void JellyBombControl::update(float /*dTime*/) {
    // Bombs follow the same setting as cakes.
    if (MatchConfig::Cof_JellyBombTriggerImmediately) checkJellyBombTrigger();
}

bool JellyBombControl::checkJellyBombTrigger() {
    return trigger<ItemJellyBomb, JellyBombBombMatchDelay, MsgJellyBombBombStart>(level, Ele_JellyBomb);
}

// Must run once for each explosion started, as every call lowers the swap lock by one step.
void JellyBombControl::jellyBombBombOver(ItemJellyBomb* owner) {
    endExplosion(level, *owner);
}

}  // namespace MatchThree
