// How a view of a battle reaches the running engine, its messages and the objects that it keeps.
#pragma once

#include <memory>

#include "engine/board/messages/msg_base.h"

namespace MatchThree {
class GameDirector;
}

// Throws between battles, where GameDirector::getInstance would make an empty engine.
MatchThree::GameDirector& Engine();

// The message as a Msg, or null when it is of another type.
template <class Msg>
const Msg* MsgIf(const MatchThree::MsgBase& msg) {
    return msg.MsgType == Msg::kType ? dynamic_cast<const Msg*>(&msg) : nullptr;
}

// Keeps the engine's objects alive.
std::shared_ptr<void> BoardLifetime();
// For a step that reads a piece or an item after its message.
template <class Block>
std::shared_ptr<Block> Share(Block* block) {
    return {BoardLifetime(), block};
}
