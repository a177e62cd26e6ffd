// The view of an egg, which cracks a stage with each hit and, as it hatches, shoots at the pieces that it changes.
#pragma once

#include "client/views/elements/element_view.h"

class ElementEggControl final : public ElementView<ElementEggControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& ele_egg);
    // Plays the way into a stage: from 3, whole, down to 0, about to hatch.
    void setNode(tf::Node* node, int level);

    static MatchThree::MsgTypes alsoHears() {
        return {MatchThree::MsgItemEggMatch::kType, MatchThree::MsgItemEggBrood::kType};
    }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
