/*
 * Checks a script's call before it reaches the rules engine, and throws a ScriptError with the
 * reason when it may not go on. Some checks concern the moment of the call, others the objects,
 * cells and numbers passed in. Each that depends on the battle looks up the current director anew,
 * so nothing is remembered between calls.
 */
#include "client/battle/lua/engine_access.h"

#include <algorithm>
#include <cmath>

#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "platform/script/boxed.h"

namespace engine_access {
namespace {

using namespace MatchThree;

// Inclusive and for either sign. About 214 numbers of this size fit into a signed 32-bit sum.
constexpr double kLargestNumber = 10'000'000;

void Refuse(bool refused, const char* reason) {
    if (refused) throw tf::ScriptError(reason);
}

bool IsStill(const GameDirector& director) {
    if (director.MatchState() != GameState_None && director.MatchState() != GameState_WaitSwap) return false;
    return std::ranges::none_of(director.level()._chessBoard,
                                [](const Pieces* pieces) { return pieces && pieces->BeInSwapping; });
}

}  // namespace

void Require(Needs needs) {
    if (needs == Needs::Nothing) return;
    const GameDirector* director = GameDirector::current();
    const bool loaded = director && director->isLoaded();
    if (needs == Needs::NoLevel) return Refuse(loaded, "a level is loaded");

    // Idle alone passes without a level, and even without a director.
    Refuse(needs != Needs::Idle && !loaded, "no level is loaded");
    Refuse(needs != Needs::Level && director && director->isBusy(),
           "not allowed inside the engine's frame or one of its messages");
    // The director is not null here, since a missing level was refused above.
    Refuse(needs == Needs::StillBoard && !IsStill(*director), "the board is moving");
}

std::shared_ptr<MatchDataPool> RunningPool() {
    const GameDirector* director = GameDirector::current();
    return director ? director->sharedLevel() : nullptr;
}

void RequireOfRunningBattle(const std::shared_ptr<const void>& object) {
    const auto pool = RunningPool();
    // Compares owners, not addresses: a piece shared from the pool has its own address but the
    // pool's owner. Neither ordering before the other means the same owner.
    Refuse(!pool || pool.owner_before(object) || object.owner_before(pool), "that belongs to a battle that is over");
}

void RequireOfCurrentLayout(const MatchItem& items) {
    const auto pool = RunningPool();
    // By address, so an equal copy of a cell is refused.
    const bool current =
        pool && std::ranges::any_of(pool->_items, [&](const MatchItem& cell) { return &cell == &items; });
    Refuse(!current, "that stack of items is of a board that was laid out again");
}

void RequireModest(double number) {
    Refuse(std::abs(number) > kLargestNumber, "the number is too large");
}

void RequireOnBoard(CoordinateInt cell) {
    const auto pool = RunningPool();
    if (!pool || !pool->_items.contains(cell)) throw tf::ScriptError(toString(cell) + " is off the board");
}

}  // namespace engine_access
