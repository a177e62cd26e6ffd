/*
 * Turns hits on hard stones, honey bears, lamps and the ice under bears into new sprites, effects,
 * sounds and flights to the mission panel. The base view calls clear with an item that has its new
 * level already, and an ItemHit holds what the stone and the lamp read from it. A node handed to
 * Collect either flies or is released there, so a caller must not release it as well.
 */
#include "client/views/elements/collected_controls.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/collect_flight.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"

using namespace MatchThree;
using tf::Node;

namespace {

using Order = BattleOrderInLayer;

constexpr float kStoneShakeTime = 10 * kUnitTime;
constexpr int kLampOff = 2;

// From where the node is, above the board.
void Collect(Node* node, CollectFlight flight) {
    if (!node) return;
    SetOrder(node, Order::Coins_Fly);
    // The flight starts from the node's present place, so the node must be in position before it
    // is handed over.
    flight.start = OnBoardPlane(node->Position());
    if (!FlyToMission(*node, flight)) ReleaseNode(node);
}

}  // namespace

void ElementHardStoneControl::setNode(Node* node, int level) {
    Skin(node, "HardStone", "element_hardrock" + std::to_string(level), Order::HardStone);
}

void ElementHardStoneControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    // What flies is a second node from the pool, since Wear gives the stone's own view back at
    // level 0. Its place is read from that view, so this has to come before Wear. Without a view
    // it starts from the centre of the cell.
    if (hit.level <= 0 && HasMission(Mission_HardStone)) {
        Node* core = Pools().spwanFrame(FrameType::hardrock_shake);
        if (core) core->SetPosition(hit.view ? hit.view->Position() : hit.position);
        Collect(core, {.mission = Mission_HardStone, .delay = kStoneShakeTime});
    }
    Wear(hit);
    hit.Burst(ParticalType::Hardrock);
    PlaySound(BattleSound::hardstone_clear);
}

void ElementHoneyBearControl::setNode(Node* node, int level) {
    Skin(node, "HoneyBear", "element_fengmi_bear" + std::to_string(level), Order::HoneyBear);
}

// No level is looked at: a single hit frees the bear, and its own node is the one that flies.
void ElementHoneyBearControl::clear(const MsgItemMatch& msgData) {
    Node* bear = NodeOf(msgData.matchItem);
    SetSprite(bear, "element_fengmi_bear2");
    Collect(bear, {.mission = Mission_BearInHoney, .shrinks = false});
}

void ElementLampControl::setNode(Node* node, int level) {
    // Level 1 is the lit lamp, and any other level shows it unlit.
    Skin(node, "Lamp", level == 1 ? "element_lamp_on" : "element_lamp_off", Order::Lamp);
}

void ElementLampControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    // Returns before Wear, which would release the very node that is flying. With no lamp mission
    // the lamp bursts into particles instead, and Wear then releases it.
    if (hit.level <= 0 && HasMission(Mission_Lamp)) return Collect(hit.view, {.mission = Mission_Lamp});
    if (hit.level <= 0) ParticleManager::getInstance().PlayParticles(hit.worldPosition, ParticalType::Lamp);
    Wear(hit);
}

void ElementLampControl::Receive(const MsgBase& msgData) {
    if (const auto* upgrade = MsgIf<MsgLampAutoUpgrade>(msgData)) {
        // The level is fixed at 2 and not read from the lamp, which is enough to pick the unlit
        // sprite.
        for (const ItemLamp* lamp : upgrade->itemLampUpgradeList) setNode(NodeOf(lamp), kLampOff);
    }
}

Node* ElementBearBottomIceControl::create(const ItemBase& /*item*/) {
    return SpawnSkinned("BearBottomIce", "element_ice_bear", Order::BearBottomIce);
}

void ElementBearBottomIceControl::clear(const MsgItemMatch& msgData) {
    Node* ice = NodeOf(msgData.matchItem);
    // The animation is given the node, so it has to start before the node is released.
    FrameAniManager::getInstance().Play(ice, FrameType::penguin);
    PlaySound(BattleSound::icebear);
    ReleaseNode(ice);
}
