// The view of marshmallow: the lump under a piece, and the net that grows over it.
#pragma once

#include <cstdint>
#include <set>

#include "client/views/elements/element_view.h"

class ElementMarshMallowControl final
    : public ElementView<ElementMarshMallowControl, MatchThree::ItemType_Marshmallow_Lump,
                         MatchThree::ItemType_Marshmallow_Net> {
public:
    tf::Node* createLump(const MatchThree::ItemBase& item);
    tf::Node* createNet(const MatchThree::ItemBase& item);
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    static MatchThree::MsgTypes alsoHears() {
        return {MatchThree::MsgMarshmallowSpread::kType, MatchThree::MsgMarshmallowGrow::kType};
    }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
    void ShowSpread(MatchThree::ItemBase& lump);
    void ShowGrowth(const MatchThree::ItemBase& net);
    void createLumpdelegate(const MatchThree::ItemBase& lump);

    // Lumps that get their views when their start animations end, unless they are hit first.
    std::set<uint64_t> risingLumps_;
};
