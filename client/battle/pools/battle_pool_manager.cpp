/*
 * Lends out the short-lived nodes of a battle and takes them back. createPool adds a node pool to
 * the scene and fills it by what the level contains; a spawn then finds its original through
 * OriginalOf, which loads it on first use, and takes a copy from the pool. Effects of the table
 * are copied from the loaded template's root, the four working copies from an inactive node in the
 * scene. battlePool_ doubles as the sign that a battle is on: without it OriginalOf answers null,
 * and so do the spawns.
 */
#include "client/battle/pools/battle_pool_manager.h"

#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/resources/asset_bundle_manager.h"
#include "engine/board/level/level_data_loader.h"
#include "platform/motion/animator/animator.h"
#include "platform/motion/skeleton/skeleton_views.h"
#include "platform/scene/template.h"

using namespace MatchThree;
using tf::Node;

namespace {

constexpr int kPreloadedSprites = 100;
constexpr int kPreloadedFish = 15;
constexpr int kPreloadedLineBreaks = 20;

template <class Part>
Node* WithDisabled(Node* node) {
    // A null node passes straight through, so this can wrap a spawn that may fail.
    if (Part* part = node ? node->Get<Part>() : nullptr) part->SetEnabled(false);
    return node;
}

}  // namespace

BattlePoolManager& Pools() {
    return BattlePoolManager::getInstance();
}

void ReleaseNode(Node* node) {
    if (!node) return;
    // The stage must forget the node before the pool can lend it to another object; a cache entry
    // left behind would lead from the old id to the new user's node.
    if (BattleStage* stage = BattleStage::Current()) stage->Forget(node);
    Pools().despawnNode(node);
}

void BattlePoolManager::createPool(std::string_view levelText) {
    if (battlePool_) return;
    OrderedMap<MyElement, int> elements;
    LevelDataLoader::loadElementTypeWithData(levelText, elements);
    Node* home = FindExpected("GameScene/SpawnPool_Battle");
    if (!home) return;
    // Always a new one: the last battle's may still be there, waiting for the end of the frame.
    battlePool_ = home->Add<tf::NodePool>();

    // Sets the counts that the loop at the end reads, so it has to run before it.
    SetPreloadCounts(elements);
    // One copy for each dish. A level without dishes does not load the template here.
    if (const int* dishes = elements.find(Ele_FruitDish)) Preload(OriginalOf(fruitDish_), *dishes);
    Preload(OriginalOf(spriteElement_), kPreloadedSprites);
    Preload(OriginalOf(spriteFish_), kPreloadedFish);
    Preload(OriginalOf(lineBreak_), kPreloadedLineBreaks);
    for (auto& row : battleTemplates_) {
        if (row && row->preloadCount > 0) Preload(OriginalOf(*row), row->preloadCount);
    }
}

void BattlePoolManager::destoryPool() {
    // Runs while battlePool_ is still set, since despawnAll does nothing without it, and before
    // the originals of the nodes are let go.
    despawnAll();
    for (auto& row : battleTemplates_) {
        // The row itself stays, with its name, order and count. Only the loaded template is
        // dropped, and OriginalOf loads it again in the next battle.
        if (row) row->ReleaseRef();
    }
    for (WorkingCopy* copy : {&spriteElement_, &spriteFish_, &lineBreak_, &fruitDish_}) {
        // The exchange empties the handle, so OriginalOf makes a new copy next time instead of
        // using the destroyed one.
        DestroyNode(std::exchange(copy->node, nullptr));
    }
    // Once the member is null, spawning answers null and createPool may build a new pool.
    if (tf::NodePool* pool = std::exchange(battlePool_, nullptr)) pool->Destroy();
}

Node* BattlePoolManager::spwanPartical(ParticalType type) {
    return SpawnRow(static_cast<int>(type));
}

Node* BattlePoolManager::spwanFrame(FrameType type) {
    // A marshmallow comes and goes with two states of one template.
    if (type == FrameType::zhizhuwang_lump_vanish) type = FrameType::zhizhuwang_lump_start;
    // Neither vanish type has a template in the table, so without this swap SpawnRow would answer
    // null.
    if (type == FrameType::zhizhuwang_net_vanish) type = FrameType::zhizhuwang_net_start;
    return SpawnRow(static_cast<int>(type));
}

Node* BattlePoolManager::spawnSkeleton(SkeletonType type) {
    return SpawnRow(static_cast<int>(type));
}

Node* BattlePoolManager::spwanFrame() {
    Node* node = Spawn(OriginalOf(lineBreak_));
    if (node) node->SetLocalEulerAngles(tf::Vec3(0.0f));
    return node;
}

Node* BattlePoolManager::spawnSpriteElement() {
    // The animator stays off until updatePiecesSprite finds an idle animation for the piece's
    // effect.
    return WithDisabled<tf::Animator>(Spawn(OriginalOf(spriteElement_)));
}

Node* BattlePoolManager::spawnSpriteFish() {
    return Spawn(OriginalOf(spriteFish_));
}

Node* BattlePoolManager::spwanFruitDish() {
    return Spawn(OriginalOf(fruitDish_));
}

void BattlePoolManager::despawnNode(Node* node) {
    if (battlePool_ && node) battlePool_->Despawn(*node);
}

void BattlePoolManager::despawnAll() {
    if (battlePool_) battlePool_->DespawnAll();
}

Node& BattlePoolManager::Instantiate(const Node& original) const {
    const BattleStage* stage = BattleStage::Current();
    return original.Instantiate(stage ? stage->effectRoot.Get() : nullptr);
}

void BattlePoolManager::Preload(Node* original, int count) {
    // The pool needs no test here: OriginalOf gives a null original when there is no pool.
    if (original) battlePool_->Preload(*original, count);
}

Node* BattlePoolManager::OriginalOf(TemplateEntity& row) {
    if (!battlePool_) return nullptr;
    // The row keeps the template until ReleaseRef. After a failed load it is still null, so the
    // next spawn tries again.
    if (!row.templateNode) row.templateNode = AssetBundleManager::Current().LoadTemplate(row.assetName, row.assetName);
    return row.templateNode ? &row.templateNode->Root() : nullptr;
}

Node* BattlePoolManager::OriginalOf(WorkingCopy& copy) {
    if (!battlePool_) return nullptr;
    if (copy.node) return copy.node;
    const Node* original = LoadEffectTemplate(copy.assetName);
    if (!original) return nullptr;
    copy.node = Instantiate(*original);
    copy.node->name = copy.assetName;
    // The copy is just the pattern for the pool and must not show up on the stage itself.
    copy.node->SetActive(false);
    return copy.node;
}

Node* BattlePoolManager::SpawnRow(int key) {
    // A key out of range or without a template is harmless here and answers null, whereas Row
    // throws for both.
    if (key < 0 || key >= std::ssize(battleTemplates_) || !battleTemplates_[key]) return nullptr;
    TemplateEntity& row = *battleTemplates_[key];
    Node* node = Spawn(OriginalOf(row));
    if (!node) return nullptr;

    // Set at each spawn, because the pool gives nodes back as their last user left them. A
    // template with neither the flag nor a skeleton on its root keeps its own orders.
    if (row.ordersEveryRenderer) {
        SetAllOrders(node, row.sortingOrder);
    } else if (auto* skeleton = node->Get<tf::SkeletonRenderer>()) {
        skeleton->sortingOrder = row.sortingOrder;
    }
    return node;
}

Node* BattlePoolManager::Spawn(Node* original) {
    if (!original) return nullptr;
    // Reached only with an original, which OriginalOf does not give without a pool, so the pool is
    // not tested again.
    Node& node = battlePool_->Spawn(*original);
    node.SetLocalScale(tf::Vec3(1.0f));
    return &node;
}
