// The views of what brings things onto the board: portals, chocolate machines and gifts.
#pragma once

#include "client/views/elements/element_view.h"

class ElementDoorControl final : public BattleControl<ElementDoorControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
    MatchThree::MsgTypes hears() const override { return {}; }
};

class ElementChocolateMachineControl final : public BattleControl<ElementChocolateMachineControl> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
    MatchThree::MsgTypes hears() const override { return {}; }
};

// A gift itself is a piece. This shows what comes out of it.
class ElementGiftControl final : public ElementView<ElementGiftControl> {
public:
    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgGiftPiecesMatch::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
