// The views of the obstacles that are worn away where they stand, a layer to a hit.
#pragma once

#include "client/views/elements/item_hit.h"

// Like the three classes after it, this one needs only a level to choose its sprite, so setNode
// takes nothing else.
class ElementIceCakeControl final : public LevelledView<ElementIceCakeControl, MatchThree::ItemType_IceCake> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

// The shards depend on the level that the hit reports.
class ElementIceBrickControl final : public LevelledView<ElementIceBrickControl, MatchThree::ItemType_IceBrick> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

class ElementSnowControl final : public LevelledView<ElementSnowControl, MatchThree::ItemType_Snow> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

// The frame animation is kept for the hit that leaves no level.
class ElementVineControl final : public LevelledView<ElementVineControl, MatchThree::ItemType_Vine> {
public:
    void setNode(tf::Node* node, int level) override;
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

// Needs a colour besides the level, so it has its own create and setNode instead of the ones that
// fit LevelledView.
class ElementColorStoneControl final : public ElementView<ElementColorStoneControl, MatchThree::ItemType_ColourStone> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
    void setNode(tf::Node* node, int level, MatchThree::PiecesType colour);
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};

// Has no levels, so the first hit removes it. The look follows the side, with one sprite for left
// and right and one for top and bottom.
class ElementFenceControl final : public ElementView<ElementFenceControl, MatchThree::ItemType_Fence> {
public:
    tf::Node* create(const MatchThree::ItemBase& item);
    void setNode(tf::Node* node, MatchThree::CoordinateInt side);
    void clear(const MatchThree::MsgItemMatch& msgData) override;
};
