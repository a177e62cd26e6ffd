// A piece's node has one move at a time: a swap, a shuffle, a nudge or the rebound of a landing. Some last longer than
// the engine waits, so whatever moves the node next stops the one before.
#pragma once

#include <cstdint>

#include "platform/scene/node.h"

constexpr uint32_t TWEEN_UUID_ADD = 10000;

// The tween id of the piece's move.
constexpr int PieceTweenId(uint64_t objectId) {
    return static_cast<int32_t>(static_cast<uint32_t>(objectId) + TWEEN_UUID_ADD);
}

// Stops the move where it stands and resets the node's scale. Answers whether there was one.
bool StopPieceMove(tf::Node& node, uint64_t objectId);
