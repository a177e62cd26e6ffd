#include "client/battle/stage/battle_stage.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "client/shell/log/log.h"

void BattleStage::MakeCurrent() {
    tf::Use<CurrentBattleStage>().stage = this;
}

namespace {

// A list or cache is not swept while it is shorter than this.
constexpr size_t kSweptFrom = 32;

}  // namespace

void BattleStage::Own(tf::Node& node) {
    // A board opens with an effect for each cell: the destroyed ones are swept out once the list has doubled.
    if (ownedNodes_.size() >= std::max(kSweptFrom, 2 * ownedAfterSweep_)) {
        reads_.ownedNodes += ownedNodes_.size();
        std::erase(ownedNodes_, nullptr);
        ownedAfterSweep_ = ownedNodes_.size();
    }
    ownedNodes_.emplace_back(node);
}

void BattleStage::DestroyOwnedNodes() {
    ownedAfterSweep_ = 0;
    for (const auto& node : std::exchange(ownedNodes_, {})) {
        if (node) node->Destroy();
    }
}

tf::Node* BattleStage::NodeOf(uint64_t id) const {
    const auto entry = nodeCache_.find(id);
    return entry == nodeCache_.end() ? nullptr : entry->second.Get();
}

void BattleStage::Cache(uint64_t id, tf::Node* node) {
    if (!node) return;
    if (NodeOf(id)) Log::LogError("[battle] object has a node already, id: " + std::to_string(id));
    nodeCache_[id] = node;
    idsOfNode_[node].push_back(id);
    // Counted against the cache as its last sweep left it: new ids grow the cache as fast as they count.
    if (++cachedSinceSweep_ >= std::max(kSweptFrom, cacheAfterSweep_)) SweepCache();
}

void BattleStage::Forget(const tf::Node* node) {
    const auto ids = idsOfNode_.find(node);
    if (ids == idsOfNode_.end()) return;
    for (const uint64_t id : ids->second) {
        ++reads_.cacheEntries;
        // The node may be back in the pool already, which its entry shows by being null.
        const auto entry = nodeCache_.find(id);
        if (entry != nodeCache_.end() && (!entry->second || entry->second.Get() == node)) nodeCache_.erase(entry);
    }
    idsOfNode_.erase(ids);
}

void BattleStage::ForgetAll() {
    nodeCache_.clear();
    idsOfNode_.clear();
    cachedSinceSweep_ = 0;
    cacheAfterSweep_ = 0;
}

// An entry whose node is back in the pool reads as null for good, so dropping it changes no answer.
void BattleStage::SweepCache() {
    reads_.cacheEntries += nodeCache_.size();
    std::erase_if(nodeCache_, [](const auto& entry) { return !entry.second; });
    idsOfNode_.clear();
    for (const auto& [id, node] : nodeCache_) idsOfNode_[node.Get()].push_back(id);
    cachedSinceSweep_ = 0;
    cacheAfterSweep_ = nodeCache_.size();
}

tf::Vec2 BattleStage::SendUIAction(const std::string& type, int propID) const {
    const tf::Vec2 origin(0.0f);
    const LuaBattleUIAction action = uiAction;
    return action ? action(type, propID, origin).value_or(origin) : origin;
}

void BattleStage::ReleaseHooks() {
    uiAction = nullptr;
    onDoubleClickPieceMatched = nullptr;
    SetTargetPositionCallback(nullptr);
    onSkillMiss = nullptr;
    onTargetComplete = nullptr;
    onUpdateStep = nullptr;
}

std::optional<tf::Vec3> BattleStage::TargetPosition(MatchThree::MissionTypeEnum mission) {
    const long frame = tf::Time().frame;
    std::erase_if(knownTargets_, [&](const KnownTarget& known) { return known.frame != frame; });
    const auto known = std::ranges::find(knownTargets_, mission, &KnownTarget::mission);
    if (known != knownTargets_.end()) return known->position;
    // The script may set another callback while this one runs, whose answers would be another's.
    const auto ask = onGetTargetPosition_;
    if (!ask) return std::nullopt;
    const unsigned callbacks = callbacksSet_;
    const tf::Vec3 position = ask(mission);
    if (callbacks == callbacksSet_) knownTargets_.push_back({frame, mission, position});
    return position;
}

void BattleStage::SetTargetPositionCallback(std::function<tf::Vec3(MatchThree::MissionTypeEnum)> callback) {
    onGetTargetPosition_ = std::move(callback);
    knownTargets_.clear();
    ++callbacksSet_;
}

BattleStage& Stage() {
    BattleStage* stage = BattleStage::Current();
    if (!stage) throw std::logic_error("there is no battle");
    return *stage;
}
