#include "client/battle/stage/view_helpers.h"

#include <stdexcept>

#include "client/battle/controller/battle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/shell/log/log.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "client/shell/resources/resource_mgr.h"
#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/template.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

// Spares the search of the tree for the usual node, which has the component itself.
template <class T>
T* FirstIn(const Node* node) {
    if (!node) return nullptr;
    T* own = node->Get<T>();
    return own ? own : node->GetInChildren<T>();
}

}  // namespace

BattleManager& Battle() {
    BattleManager* battle = BattleManager::getInstance();
    if (!battle) throw std::logic_error("there is no battle");
    return *battle;
}

GameDirector& Engine() {
    GameDirector* director = GameDirector::current();
    if (!director) throw std::logic_error("no battle is running");
    return *director;
}

BattlePoolManager& Pools() {
    return BattlePoolManager::getInstance();
}

bool IsFastForwarding() {
    const BattleManager* battle = BattleManager::getInstance();
    return battle && battle->IsSkipBalance;
}

tf::Handle<const tf::Object> BattleScope() {
    const BattleManager* battle = BattleManager::getInstance();
    return battle ? battle->Scope() : nullptr;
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
    const BattleManager* battle = BattleManager::getInstance();
    return battle ? battle->getElementObject(objectId) : nullptr;
}

Node* NodeOf(const BlockBase* block) {
    return block ? NodeOf(block->ObjUUID()) : nullptr;
}

void PlaceOnBoard(Node* node, Vec3 position) {
    if (!node) return;
    node->SetParent(Battle().ElementRootObject);
    node->SetLocalPosition(position);
}

void ShowOnBoard(uint64_t objectId, Node* node, Vec3 position) {
    PlaceOnBoard(node, position);
    Battle().setElementObject(objectId, node);
}

void ReleaseNode(Node* node) {
    if (!node) return;
    if (BattleManager* battle = BattleManager::getInstance()) battle->removeElementObject(node);
    Pools().despawnNode(node);
}

Node* LoadEffectTemplate(const std::string& name) {
    const auto loaded = AssetBundleManager::Current().LoadTemplate(name, name);
    return loaded ? &loaded->Root() : nullptr;
}

Node* InstantiateEffect(const Node* original, Node* parent) {
    if (!original || !BattleScope()) return nullptr;
    Node& copy = original->Instantiate(parent);
    Battle().Own(copy);
    return &copy;
}

Node* InstantiateEffect(const std::string& name, Node* parent) {
    return InstantiateEffect(LoadEffectTemplate(name), parent);
}

void DestroyNode(Node* node) {
    if (node) node->Destroy();
}

void DestroyAfter(Node* node, float seconds) {
    BattleTweens().After(seconds, [effect = tf::Handle(node)] { DestroyNode(effect); });
}

Node* ShowEffectFor(const std::string& name, float seconds, Node* parent) {
    Node* effect = InstantiateEffect(name, parent);
    DestroyAfter(effect, seconds);
    return effect;
}

Node* FindExpected(std::string_view path) {
    Node* node = Node::FindInWorld(path);
    if (!node) Log::LogError("[battle] missing node: " + std::string(path));
    return node;
}

void SetSprite(Node* node, const std::string& spriteName) {
    if (auto* renderer = FirstIn<tf::SpriteRenderer>(node))
        renderer->sprite = ResourceMgr::Current().GetSprite(spriteName);
}

void SetOrder(Node* node, int order) {
    if (auto* renderer = FirstIn<tf::Renderer>(node)) renderer->sortingOrder = order;
}

void SetAllOrders(Node* node, int order) {
    if (!node) return;
    for (tf::Renderer* renderer : node->GetAllInChildren<tf::Renderer>()) renderer->sortingOrder = order;
}

void SetGroupOrder(Node* node, int order) {
    if (node) node->GetOrAdd<tf::SortingGroup>().sortingOrder = order;
}

void Turn(Node* node, float degrees) {
    if (node) node->SetLocalRotation(node->LocalRotation() * tf::FromEuler({0.0f, 0.0f, degrees}));
}

std::optional<Vec3> MissionTargetPosition(MissionTypeEnum mission) {
    if (const auto ask = Battle().onGetTargetPosition) return ask(mission);
    Log::LogError("[battle] onGetTargetPosition is not set");
    return std::nullopt;
}

void ReportTargetComplete(MissionTypeEnum mission) {
    tf::CallCopy(Battle().onTargetComplete, mission, 1);
}
