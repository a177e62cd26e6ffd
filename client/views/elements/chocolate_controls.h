// The views of the two chocolates that spread: the black, and the white that has to grow first.
#pragma once

#include "client/views/elements/element_view.h"

// A hit on black chocolate reaches clear through the base class, and a spread comes in through
// Receive. Neither arrives while the bonus is fast-forwarded.
class ElementChocolateControl final : public ElementView<ElementChocolateControl, MatchThree::ItemType_Chocolate> {
public:
    tf::Node* create(const MatchThree::ItemBase& chocolate);
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    static MatchThree::MsgTypes alsoHears() { return {MatchThree::MsgChocolateSpread::kType}; }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};

class ElementWhiteChocControl final : public ElementView<ElementWhiteChocControl, MatchThree::ItemType_WhiteChoc> {
public:
    tf::Node* create(const MatchThree::ItemBase& white_choc);
    void clear(const MatchThree::MsgItemMatch& msgData) override;

    // Growth has to be listed beside the spread, or the bus would not pass it to Receive. Hits
    // need no entry, as the base adds them for the kind named in its template arguments.
    static MatchThree::MsgTypes alsoHears() {
        return {MatchThree::MsgChocolateSpread::kType, MatchThree::MsgChocolateGrow::kType};
    }

private:
    void Receive(const MatchThree::MsgBase& msgData) override;
};
