// What every view of a battle does. A null node is passed over by all of these, so a missing template or cache entry
// costs a visual and nothing more.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/blocks/block_base.h"
#include "engine/board/messages/msg_base.h"
#include "platform/motion/tween/tween.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"

class BattlePoolManager;

namespace MatchThree {
class GameDirector;
}

// Most durations are a whole number of these, in seconds.
constexpr float kUnitTime = 0.016f;
constexpr std::string_view kBattlePanelPath = "Canvas/BattlePanel(Clone)";
constexpr std::string_view kStepPanelPath = "Canvas/BattlePanel(Clone)/Top/StepPanel";

// Throws between battles, where GameDirector::getInstance would make an empty engine.
MatchThree::GameDirector& Engine();
BattlePoolManager& Pools();
// The bonus is being fast-forwarded, and nothing of it is shown.
inline bool IsFastForwarding() {
    const BattleStage* stage = BattleStage::Current();
    return stage && stage->fastForwarding;
}

// Timelines. They end silently at gameOver or gameExit, so their steps may use any control, Stage() and Engine().
// Nodes are captured by Handle: that of a pooled node expires when the node goes back.

// Null while there is no battle.
tf::Handle<const tf::Object> BattleScope();
tf::Tweens BattleTweens();
tf::Handle<tf::RunningRoutine> StartBattleRoutine(tf::Routine routine);

// Messages.

// The message as a Msg, or null when it is of another type.
template <class Msg>
const Msg* MsgIf(const MatchThree::MsgBase& msg) {
    return msg.MsgType == Msg::kType ? dynamic_cast<const Msg*>(&msg) : nullptr;
}

// Keeps the engine's objects alive.
std::shared_ptr<void> BoardLifetime();
// For a step that reads a piece or an item after its message.
template <class Block>
std::shared_ptr<Block> Share(Block* block) {
    return {BoardLifetime(), block};
}

// Places. They are local to the element root, and equal to world positions unless the board is shaking.

inline tf::Vec3 ToPosition(MatchThree::MatchVec2 point) {
    return {point.x, point.y, 0.0f};
}
inline tf::Vec3 OnBoardPlane(tf::Vec3 position) {
    return {position.x, position.y, 0.0f};
}
tf::Vec3 CellCenter(int column, int row);
tf::Vec3 CellCenter(MatchThree::CoordinateInt cell);
tf::Vec2 TileSize();

// Nodes.

// The cached node of an engine object, or null.
tf::Node* NodeOf(uint64_t objectId);
tf::Node* NodeOf(const MatchThree::BlockBase* block);
// Puts the node under the element root, at `position`.
void PlaceOnBoard(tf::Node* node, tf::Vec3 position);
// The same, and caches it as the view of that object.
void ShowOnBoard(uint64_t objectId, tf::Node* node, tf::Vec3 position);
// Out of the node cache and back to the pool.
void ReleaseNode(tf::Node* node);

// A copy that is not pooled. It is destroyed with the battle's timelines, unless its maker does so earlier.
tf::Node* InstantiateEffect(const tf::Node* original, tf::Node* parent = nullptr);
tf::Node* InstantiateEffect(const std::string& name, tf::Node* parent = nullptr);
void DestroyAfter(tf::Node* node, float seconds);
// A copy that lasts so long.
tf::Node* ShowEffectFor(const std::string& name, float seconds, tf::Node* parent = nullptr);
// Missions.

// Where collected things of that mission fly to. Nothing, logged, when the scripts have not said.
std::optional<tf::Vec3> MissionTargetPosition(MatchThree::MissionTypeEnum mission);
// Tells the scripts that one has arrived.
void ReportTargetComplete(MatchThree::MissionTypeEnum mission);
