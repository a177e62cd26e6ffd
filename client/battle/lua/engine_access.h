// What stands between a script and the rules engine, which trusts its callers: when a call may be made, and with what.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/board/geometry.h"

namespace MatchThree {
class GameDirector;
class MatchDataPool;
class MatchItem;
}  // namespace MatchThree

namespace engine_access {

// What a call asks of the running battle.
enum class Needs {
    Nothing,
    // A loaded level. The call is safe in a message receiver.
    Level,
    // Outside the engine's frame and its messages.
    Idle,
    IdleLevel,
    // An idle level on which no swap, match or fall is under way.
    StillBoard,
    // No level yet.
    NoLevel,
};

// All of these throw tf::ScriptError.
void Require(Needs needs);
// Null when there is no battle.
std::shared_ptr<MatchThree::MatchDataPool> RunningPool();
// For anything that the pool owns, itself included.
void RequireOfRunningBattle(const std::shared_ptr<const void>& object);
// A stack of items is a cell of the board's grid, which each layout of the board makes anew.
void RequireOfCurrentLayout(const MatchThree::MatchItem& items);
// Small enough for the engine's 32-bit sums.
void RequireModest(double number);
void RequireOnBoard(MatchThree::CoordinateInt cell);

template <class T>
void RequireModestIfNumber(const T& value) {
    if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) RequireModest(value);
}

// A method of the director or the pool, as a function that first checks the battle's state and its numbers.
template <class Result, class Owner, class... Args>
auto Checked(Result (Owner::*method)(Args...), Needs needs = Needs::Nothing) {
    return [=](Owner& self, Args... args) -> Result {
        Require(needs);
        (RequireModestIfNumber(args), ...);
        return (self.*method)(args...);
    };
}

template <class Result, class Owner, class... Args>
auto Checked(Result (Owner::*method)(Args...) const, Needs needs = Needs::Nothing) {
    return [=](const Owner& self, Args... args) -> Result {
        Require(needs);
        (RequireModestIfNumber(args), ...);
        return (self.*method)(args...);
    };
}

}  // namespace engine_access
