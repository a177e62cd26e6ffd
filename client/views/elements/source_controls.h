// The views of what brings things onto the board: portals, chocolate machines and gifts.
#pragma once

#include "client/views/elements/element_view.h"

class ElementDoorControl final : public BattleControl<ElementDoorControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
};

class ElementChocolateMachineControl final : public BattleControl<ElementChocolateMachineControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
};

// A gift itself is a piece. This shows what comes out of it.
class ElementGiftControl final : public ElementView<ElementGiftControl> {
    void Receive(const MatchThree::MsgBase& msgData) override;
};
