#include "client/battle/effects/particle_manager.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "client/battle/effects/particle_orders.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/items/item_base.h"
#include "engine/board/messages/effect_messages.h"
#include "engine/board/messages/obstacle_messages.h"
#include "platform/motion/particles/particle_system.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

constexpr const char* kSkillTemplates[] = {"skill_manufacturing", "skill_wipe", "skill_bulb"};
constexpr float kWhiteChocChangeTime = 0.35f;
// A part of this name sorts among the pieces' effects. As a view, its length is compared first.
constexpr std::string_view kGroupedPart = "Pieces_Partical_1";
constexpr size_t kEndingsRoom = 16;

Handle<ParticleManager> instance;

// Starts the system, and answers how long it plays.
float Start(tf::ParticleSystem& system) {
    system.Play();
    return system.Length();
}

// Calls `visit` on each particle system of the tree, depth first, as GetAllInChildren lists them, without the list: a
// board that goes at once starts hundreds of effects in a frame. `visit` may add components, which are passed over.
template <class Visit>
void ForEachSystem(Node& node, const Visit& visit) {
    const auto components = node.Components();
    for (size_t i = 0, count = components.size(); i < count; ++i) {
        if (auto* system = tf::As<tf::ParticleSystem>(components[i])) visit(*system);
    }
    for (Node& child : node.Children()) ForEachSystem(child, visit);
}

}  // namespace

ParticleManager& ParticleManager::getInstance() {
    if (!instance) instance = Node::Create("ParticleManager").Add<ParticleManager>();
    return *instance;
}

void ParticleManager::Clear() {
    if (ParticleManager* manager = std::exchange(instance, nullptr)) manager->node().Destroy();
}

// One walk over its systems.
void ParticleManager::PlayOnce(Node& effect, void (*end)(Node*)) {
    float length = 0.0f;
    ForEachSystem(effect, [&](tf::ParticleSystem& system) {
        Node& part = system.node();
        if (part.name == kGroupedPart) SetGroupOrder(&part, BattleOrderInLayer::Pieces_Partical_1);
        length = std::max(length, Start(system));
    });
    EndAfter(effect, length, end);
}

// The effects of an ending come due in one frame, and are ended in the order they started.
void ParticleManager::EndAfter(Node& effect, float length, void (*end)(Node*)) {
    const long steps = tf::TweenSteps();
    // A call whose battle has closed meanwhile would end none.
    std::erase_if(endings_, [&](const Ending& ending) { return ending.steps != steps || !ending.scope; });
    auto ending =
        std::ranges::find_if(endings_, [&](const Ending& other) { return other.length == length && other.end == end; });
    if (ending == endings_.end()) {
        auto effects = std::make_shared<std::vector<Handle<Node>>>();
        // A piece's burst of a board that goes at once starts about ten of each, so most lists need no more room.
        effects->reserve(kEndingsRoom);
        BattleTweens().After(length, [effects, end] {
            for (const Handle<Node>& each : *effects) {
                if (Node* node = each.Get()) end(node);
            }
        });
        ending = endings_.insert(ending, {steps, length, end, BattleScope(), std::move(effects)});
    }
    // The handle is of this use of the effect, so that the call passes over it once it is back in its pool.
    ending->effects->push_back(Handle(effect));
}

void ParticleManager::PlayParticles(Vec3 position, ParticalType particalType) {
    Node* effect = Pools().spwanPartical(particalType);
    if (!effect) return;
    if (particalType == ParticalType::JellyCake) {
        // From the cake's top left cell to its middle.
        effect->SetLocalPosition(position + Vec3(TileSize() * tf::Vec2(0.5f, -0.5f), 0.0f));
    } else {
        effect->SetPosition(position);
    }
    ApplyParticleOrders(*effect, particalType);
    PlayOnce(*effect, &ReleaseNode);
}

void ParticleManager::playSmoke(Vec3 position) {
    Node* smoke = Pools().spwanPartical(ParticalType::Smoke);
    if (!smoke) return;
    smoke->SetPosition(position);
    SetGroupOrder(smoke, BattleOrderInLayer::Effect_Smoke);
    PlayOnce(*smoke, &ReleaseNode);
}

void ParticleManager::PlaySkillParticles(Vec3 position, SkillType type) {
    const auto index = static_cast<size_t>(type);
    Node* effect = index < std::size(kSkillTemplates) ? InstantiateEffect(kSkillTemplates[index]) : nullptr;
    if (!effect) return;
    effect->SetPosition(position);
    PlayOnce(*effect, &DestroyNode);
}

void ParticleManager::playWhiteChocGrowParticle(Node* particle, const MsgChocolateGrow& msg) {
    const float length = std::max(StartParticles(particle), kWhiteChocChangeTime);
    BattleTweens().After(kWhiteChocChangeTime, [chocolate = Share(msg.itemChocolate)] {
        // It may have been hit meanwhile.
        if (chocolate->ItemLevel() >= 2) SetSprite(NodeOf(chocolate.get()), "element_whitechocolate2");
    });
    BattleTweens().After(length, [effect = Handle(particle)] { ReleaseNode(effect); });
}

void ParticleManager::PlayQiziSelectedByColorEffect(const MsgColorMatchInProcess& msg) {
    if (const Node* target = NodeOf(msg.pieces)) {
        PlayQiziLinkedParticle(target->Position(), ParticalType::quanxiao_qizi_linked, msg.pieces->ObjUUID());
    }
}

void ParticleManager::PlayQiziLinkedParticle(Vec3 position, ParticalType particalType, uint64_t pieces_uuid) {
    Handle<Node>& sparkle = qizi_quanxiaoAni_[pieces_uuid];
    if (!sparkle) sparkle = Pools().spwanPartical(particalType);
    if (!sparkle) return;
    sparkle->SetPosition(position);
    StartParticles(sparkle);
}

void ParticleManager::DestroyQiziLinked(uint64_t uuid) {
    const auto entry = qizi_quanxiaoAni_.extract(uuid);
    Node* sparkle = entry ? entry.mapped().Get() : nullptr;
    if (!sparkle) return;
    PlayParticles(sparkle->Position(), ParticalType::quanxiao_qizi_bomb);
    ReleaseNode(sparkle);
}

void ParticleManager::ClearQuanXiaoAni() {
    if (instance) instance->qizi_quanxiaoAni_.clear();
}

float ParticleManager::ParticleSystemLength(const Node* go) {
    float length = 0.0f;
    if (!go) return length;
    for (const auto* system : go->GetAllInChildren<tf::ParticleSystem>()) length = std::max(length, system->Length());
    return length;
}

float ParticleManager::StartParticles(const Node* go) {
    float length = 0.0f;
    if (!go) return length;
    for (auto* system : go->GetAllInChildren<tf::ParticleSystem>()) length = std::max(length, Start(*system));
    return length;
}
