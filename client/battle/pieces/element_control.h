// Makes the node of any piece or item of the engine: the pieces themselves, and the items by the views' makers.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "engine/board/blocks/block_base.h"
#include "platform/scene/node.h"

// Null for a kind that is not drawn. The caller places and caches the node.
class ElementControl final : public BattleControl<ElementControl> {
public:
    static constexpr bool kListens = false;

    // For all but jam.
    tf::Node* createElement(const MatchThree::BlockBase* element);
    // For the items of a cell, jam among them, and not for pieces.
    tf::Node* createElement(const MatchThree::BlockBase* element, tf::Vec3 posV3);
};
