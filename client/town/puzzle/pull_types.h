// The enumerations of the pull puzzle, with the names that its levels are written in.
#pragma once

#include <cstdint>

#include "platform/base/enum_names.h"

namespace Puzzle::Pull {

enum class PullObjectType : int32_t {
    Unkown = 0,
    RingDoor = 10,
    RingLift = 11,
    RingTrap = 12,
    RingNormal = 13,
    Wall = 100,
    WallStop = 101,
    WallStopAndTurn = 102,
    Box = 200,
    StairDown = 300,
    Mover = 400,
    Layer = 500,
    Trigger = 600,
    TriggerDrop = 601,
};

constexpr auto NamesOf(PullObjectType) {
    using enum PullObjectType;
    // clang-format off
    return std::to_array<tf::EnumName<PullObjectType>>({
        {"Unkown", Unkown}, {"RingDoor", RingDoor}, {"RingLift", RingLift}, {"RingTrap", RingTrap},
        {"RingNormal", RingNormal}, {"Wall", Wall}, {"WallStop", WallStop}, {"WallStopAndTurn", WallStopAndTurn},
        {"Box", Box}, {"StairDown", StairDown}, {"Mover", Mover}, {"Layer", Layer}, {"Trigger", Trigger},
        {"TriggerDrop", TriggerDrop}});
    // clang-format on
}

enum class PullTouchType : int32_t { None, Tap, MoveUp, MoveDown, MoveLeft, MoveRight };

constexpr auto NamesOf(PullTouchType) {
    using enum PullTouchType;
    // clang-format off
    return std::to_array<tf::EnumName<PullTouchType>>({
        {"None", None}, {"Tap", Tap}, {"MoveUp", MoveUp}, {"MoveDown", MoveDown}, {"MoveLeft", MoveLeft},
        {"MoveRight", MoveRight}});
    // clang-format on
}

// A storey of the level, not a layer of nodes.
enum class PullObjectLayer : int32_t { Layer1, Layer2 };

constexpr auto NamesOf(PullObjectLayer) {
    using enum PullObjectLayer;
    return std::to_array<tf::EnumName<PullObjectLayer>>({{"Layer1", Layer1}, {"Layer2", Layer2}});
}

}  // namespace Puzzle::Pull
