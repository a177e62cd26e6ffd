#include "client/battle/stage/battle_stage.h"

#include <stdexcept>
#include <utility>

#include "client/shell/log/log.h"

void BattleStage::MakeCurrent() {
    tf::Use<CurrentBattleStage>().stage = this;
}

void BattleStage::Own(tf::Node& node) {
    std::erase(ownedNodes_, nullptr);
    ownedNodes_.emplace_back(node);
}

void BattleStage::DestroyOwnedNodes() {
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
}

void BattleStage::Forget(const tf::Node* node) {
    // The node may be back in the pool already, which its entry shows by being null.
    std::erase_if(nodeCache_, [node](const auto& entry) { return !entry.second || entry.second.Get() == node; });
}

tf::Vec2 BattleStage::SendUIAction(const std::string& type, int propID) const {
    const tf::Vec2 origin(0.0f);
    const LuaBattleUIAction action = uiAction;
    return action ? action(type, propID, origin).value_or(origin) : origin;
}

void BattleStage::ReleaseHooks() {
    uiAction = nullptr;
    onDoubleClickPieceMatched = nullptr;
    onGetTargetPosition = nullptr;
    onSkillMiss = nullptr;
    onTargetComplete = nullptr;
    onUpdateStep = nullptr;
}

BattleStage& Stage() {
    BattleStage* stage = BattleStage::Current();
    if (!stage) throw std::logic_error("there is no battle");
    return *stage;
}
