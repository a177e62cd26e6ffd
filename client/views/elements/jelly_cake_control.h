// The view of a jelly cake: four quarters that are eaten one by one and then explode together.
#pragma once

#include "client/views/elements/element_view.h"

class ElementJellyCakeControl final : public ElementView<ElementJellyCakeControl, MatchThree::ItemType_JellyCake> {
public:
    // For one quarter.
    tf::Node* create(const MatchThree::ItemBase& jelly_cake);
    void setNode(tf::Node* node, const MatchThree::ItemBase& jelly_cake);
    // A quarter at level 0 stays until the explosion.
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgJellyCakeBombStart::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
