// The view of jam, which matches spread under the pieces and which no hit removes.
#pragma once

#include "client/views/elements/element_view.h"

class ElementJamControl final : public ElementView<ElementJamControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& jam);
    void setNode(tf::Node* node, int level);

    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgCreateJam::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
