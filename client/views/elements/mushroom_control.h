// The view of mushrooms: a hit turns one over, and once all are turned they vanish together.
#pragma once

#include "client/views/elements/element_view.h"

class ElementMushRoomControl final : public ElementView<ElementMushRoomControl, MatchThree::ItemType_Mushroom> {
public:
    tf::Node* create(const MatchThree::ItemBase& mush_room);
    // Level 1 is turned over.
    void setNode(tf::Node* node, int level);
    // Turns it over.
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgMushroomWholeMatch::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
