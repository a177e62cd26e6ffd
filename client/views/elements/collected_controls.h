// The views of the obstacles that fly to the mission panel when they are freed.
#pragma once

#include "client/views/elements/item_hit.h"

// LevelledView supplies create, which skins a pooled sprite through setNode, and Wear, which skins
// it again or releases it after a hit.
class ElementHardStoneControl final : public LevelledView<ElementHardStoneControl, MatchThree::ItemType_HardStone> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

class ElementHoneyBearControl final : public LevelledView<ElementHoneyBearControl, MatchThree::ItemType_BearInHoney> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

// Besides hits it hears of lamps that are upgraded without one. Those come in through Receive,
// which changes the sprite and plays no effect.
class ElementLampControl final : public LevelledView<ElementLampControl, MatchThree::ItemType_Lamp> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgLampAutoUpgrade::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};

// Its look does not depend on a level, so it builds on ElementView and has no setNode.
class ElementBearBottomIceControl final
    : public ElementView<ElementBearBottomIceControl, MatchThree::ItemType_BearBottomIce> {
public:
    // The caller sizes and turns it.
    tf::Node* create(const MatchThree::ItemBase& item);
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};
