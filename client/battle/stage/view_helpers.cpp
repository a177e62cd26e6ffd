/*
 * Links the engine's objects to the nodes that show them, and ties effects to the battle. A shown
 * node is put under the element root and cached by object id, found again by that id, and on
 * release dropped from the cache and given to the pool. Effects are instead copied from templates
 * and owned by the stage, with a tween to destroy those that have a set duration. Lookups through
 * BattleStage::Current() answer null without a stage, whereas Stage() and Engine() throw.
 */
#include "client/battle/stage/view_helpers.h"

#include <stdexcept>

#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

GameDirector& Engine() {
    GameDirector* director = GameDirector::current();
    if (!director) throw std::logic_error("no battle is running");
    return *director;
}

BattlePoolManager& Pools() {
    return BattlePoolManager::getInstance();
}

tf::Handle<const tf::Object> BattleScope() {
    const BattleStage* stage = BattleStage::Current();
    // Null has two causes: there is no stage, or its scope is closed.
    return stage ? stage->Scope() : nullptr;
}

tf::Tweens BattleTweens() {
    return tf::Tweens(BattleScope());
}

tf::Handle<tf::RunningRoutine> StartBattleRoutine(tf::Routine routine) {
    const tf::Object* scope = BattleScope();
    return scope ? tf::StartRoutine(*scope, std::move(routine)) : nullptr;
}

std::shared_ptr<void> BoardLifetime() {
    return Engine().sharedLevel();
}

Vec3 CellCenter(int column, int row) {
    return ToPosition(Engine().pointForColumnRow(column, row));
}

Vec3 CellCenter(CoordinateInt cell) {
    return CellCenter(cell.column, cell.row);
}

tf::Vec2 TileSize() {
    return {MatchConfig::Cof_TileWidth, MatchConfig::Cof_TileHeight};
}

Node* NodeOf(uint64_t objectId) {
    const BattleStage* stage = BattleStage::Current();
    return stage ? stage->NodeOf(objectId) : nullptr;
}

Node* NodeOf(const BlockBase* block) {
    return block ? NodeOf(block->ObjUUID()) : nullptr;
}

void PlaceOnBoard(Node* node, Vec3 position) {
    if (!node) return;
    // The parent comes first, so that the position is then set relative to the element root.
    node->SetParent(Stage().elementRoot);
    node->SetLocalPosition(position);
}

// A null node is ignored by both calls, so the id keeps the node it had.
void ShowOnBoard(uint64_t objectId, Node* node, Vec3 position) {
    PlaceOnBoard(node, position);
    Stage().Cache(objectId, node);
}

void ReleaseNode(Node* node) {
    if (!node) return;
    // Forget finds the ids by the node's address, which the pool may hand out again, so they go
    // before the node does. Without a stage the node still returns to the pool.
    if (BattleStage* stage = BattleStage::Current()) stage->Forget(node);
    Pools().despawnNode(node);
}

Node* InstantiateEffect(const Node* original, Node* parent) {
    // An open scope also proves that there is a stage, so Stage() below does not throw.
    if (!original || !BattleScope()) return nullptr;
    Node& copy = original->Instantiate(parent);
    Stage().Own(copy);
    return &copy;
}

Node* InstantiateEffect(const std::string& name, Node* parent) {
    return InstantiateEffect(LoadEffectTemplate(name), parent);
}

void DestroyAfter(Node* node, float seconds) {
    // An effect destroyed earlier leaves the handle null, and DestroyNode passes it over.
    BattleTweens().After(seconds, [effect = tf::Handle(node)] { DestroyNode(effect); });
}

Node* ShowEffectFor(const std::string& name, float seconds, Node* parent) {
    Node* effect = InstantiateEffect(name, parent);
    DestroyAfter(effect, seconds);
    return effect;
}

// Nothing comes back only while the callback is unset, and each such call logs again.
std::optional<Vec3> MissionTargetPosition(MissionTypeEnum mission) {
    const std::optional<Vec3> position = Stage().TargetPosition(mission);
    if (!position) Log::LogError("[battle] onGetTargetPosition is not set");
    return position;
}

void ReportTargetComplete(MissionTypeEnum mission) {
    tf::CallCopy(Stage().onTargetComplete, mission, 1);
}
