/*
 * Small helpers for the obstacle views: they dress a sprite node, take a dressed one from the
 * pool, and look up a mission in the engine's progress. SpawnSkinned relies on Skin to pass a null
 * node through.
 */
#include "client/views/elements/element_view.h"

#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/turn/game_director.h"

using tf::Node;

Node* Skin(Node* node, std::string name, const std::string& spriteName, int order) {
    if (!node) return nullptr;
    node->name = std::move(name);
    SetSprite(node, spriteName);
    SetOrder(node, order);
    return node;
}

Node* SpawnSkinned(std::string name, const std::string& spriteName, int order) {
    return Skin(Pools().spawnSpriteElement(), std::move(name), spriteName, order);
}

bool HasMission(MatchThree::MissionTypeEnum mission) {
    return Engine().getMissionProgress().contains(mission);
}
