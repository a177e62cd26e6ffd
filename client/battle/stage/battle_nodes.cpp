/*
 * Looks up, places and copies the nodes of a battle. Views of engine objects go through the
 * stage's cache by object id, while effect copies are handed to the stage as their owner and can
 * be given a lifetime in seconds.
 */
#include "client/battle/stage/battle_nodes.h"

#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/blocks/block_base.h"

using tf::Node;
using tf::Vec3;

Node* NodeOf(uint64_t objectId) {
    const BattleStage* stage = BattleStage::Current();
    return stage ? stage->NodeOf(objectId) : nullptr;
}

Node* NodeOf(const MatchThree::BlockBase* block) {
    return block ? NodeOf(block->ObjUUID()) : nullptr;
}

void PlaceOnBoard(Node* node, Vec3 position) {
    if (!node) return;
    node->SetParent(Stage().elementRoot);
    node->SetLocalPosition(position);
}

void ShowOnBoard(uint64_t objectId, Node* node, Vec3 position) {
    PlaceOnBoard(node, position);
    Stage().Cache(objectId, node);
}

Node* InstantiateEffect(const Node* original, Node* parent) {
    // Without a battle scope no copy is made, as there would be no battle to own it.
    if (!original || !BattleScope()) return nullptr;
    Node& copy = original->Instantiate(parent);
    Stage().Own(copy);
    return &copy;
}

Node* InstantiateEffect(const std::string& name, Node* parent) {
    return InstantiateEffect(LoadEffectTemplate(name), parent);
}

void DestroyAfter(Node* node, float seconds) {
    // Captures a handle and not the bare pointer, as the node may be destroyed before the time is
    // up.
    BattleTweens().After(seconds, [effect = tf::Handle(node)] { DestroyNode(effect); });
}

Node* ShowEffectFor(const std::string& name, float seconds, Node* parent) {
    Node* effect = InstantiateEffect(name, parent);
    DestroyAfter(effect, seconds);
    return effect;
}
