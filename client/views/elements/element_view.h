// What the views of all obstacles share. Each makes the nodes of its kind and keeps them in step with the engine:
//
//     class ElementVineControl final : public ElementView<ElementVineControl, MatchThree::ItemType_Vine> {
//     public:
//         tf::Node* create(const MatchThree::ItemBase& item);
//         void clear(const MatchThree::MsgItemMatch& msgData) override;
//     };
//
// A new view gets a row in the factory (element_control.cpp) and one in the controller's list of controls.
#pragma once

#include <string>

#include "client/battle/stage/battle_controls.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/engine_objects.h"
#include "engine/board/items.h"
#include "engine/board/messages.h"

// Hears nothing while the bonus is fast-forwarded. A view that shows other messages than hits says which in
// alsoHears, and the bus passes it no others.
template <class View, MatchThree::ItemTypeEnum... kKinds>
class ElementView : public BattleControl<View> {
public:
    void receiveMsg(MatchThree::MsgDispatchType /*type*/, const MatchThree::MsgBase& msgData) final {
        if (IsFastForwarding()) return;
        const auto* hit = MsgIf<MatchThree::MsgItemMatch>(msgData);
        if (!hit) return Receive(msgData);
        if (hit->matchItem && ((hit->matchItem->ItemType == kKinds) || ...)) clear(*hit);
    }
    MatchThree::MsgTypes hears() const final {
        MatchThree::MsgTypes types = View::alsoHears();
        if constexpr (sizeof...(kKinds) > 0) types.add(MatchThree::Msg_ItemMatch);
        return types;
    }
    // The types that Receive shows.
    static MatchThree::MsgTypes alsoHears() { return {}; }

    // An item of one of kKinds was hit, and has its new level already. It may have no node.
    virtual void clear(const MatchThree::MsgItemMatch& /*msgData*/) {}

private:
    // Every message that is not a hit.
    virtual void Receive(const MatchThree::MsgBase& /*msgData*/) {}
};

// Gives a sprite node its whole look, and answers the node. Null is passed over.
tf::Node* Skin(tf::Node* node, std::string name, const std::string& spriteName, int order);
// A node from the pool with that look, neither placed nor cached.
tf::Node* SpawnSkinned(std::string name, const std::string& spriteName, int order);

// The level has that mission, completed or not.
bool HasMission(MatchThree::MissionTypeEnum mission);
