// The view of a fruit dish: each hit sends one of its eight fruits to the mission panel.
#pragma once

#include <vector>

#include "client/views/elements/element_view.h"

// Unlike the other views it also hears hits while the bonus is fast-forwarded.
class ElementFruitDishControl final : public BattleControl<ElementFruitDishControl> {
public:
    // For the quarter that owns the dish.
    tf::Node* create(const MatchThree::ItemBase& element);
    void setNode(tf::Node* node, int level);

    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msgData) override;
    MatchThree::MsgTypes hears() const override { return {MatchThree::Msg_ItemMatch}; }
    void clear(const MatchThree::MsgItemMatch& msgData);

private:
    void PlayBottleShake(const std::vector<tf::Node*>& go_list);
    void SendFruit(tf::Node& dish, int levelLeft);

    // Wobbles that have yet to start, on any dish. While there are some, no more are asked for.
    int ani_played_count_ = 0;
};
