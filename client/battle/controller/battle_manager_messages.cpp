// What the controller itself does about the engine's messages, before the scripts and the controls hear them.
#include "client/battle/controller/battle_manager.h"
#include "client/battle/controller/battle_msg_lua_receiver.h"
#include "client/battle/controller/swap_hints.h"
#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/log/log.h"
#include "engine/board/messages.h"
#include "engine/turn/game_director.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Vec3;

namespace {

constexpr float kSparkSpeed = 12.88f;  // units a second
constexpr float kSparkLinger = 0.5f;   // seconds for its trail to fade

// A spark flies from the moves counter to the piece that a remaining move has made a special.
void FlyStepToEffect(Pieces* toPieces) {
    const Vec3 target = CellCenter(toPieces->cell());
    // The flight ends frames later, so the closure holds a share of the piece rather than the bare
    // pointer. The target is fixed now, and the burst plays where the spark was sent even if the
    // piece has moved.
    const auto arrive = [piece = Share(toPieces), target] {
        ParticleManager::getInstance().PlayParticles(target, ParticalType::step_bomb);
        PiecesObjectControl::getInstance().updatePiecesPropertyAndSprite(NodeOf(piece.get()), piece.get());
    };

    PlaySound(BattleSound::step_to_eff);
    const tf::Node* counter = FindExpected(kStepPanelPath);
    const tf::Handle<tf::Node> spark = counter ? Pools().spwanPartical(ParticalType::step_to_eff) : nullptr;
    // With no counter or no spark to fly, the arrival happens at once, so the piece still gets its
    // new look.
    if (!spark) return arrive();

    const Vec3 start = OnBoardPlane(counter->Position());
    // The path bends through a point half a tile right of and above the midpoint. From (0, 4) to
    // (4, 0) with tiles of 1, the midpoint (2, 2) becomes (2.5, 2.5).
    const float bend = TileSize().x * 0.5f;
    const Vec3 middle = (start + target) * 0.5f + Vec3(bend, bend, 0.0f);
    spark->SetPosition(start);
    const tf::Tweens tweens = BattleTweens();
    // The time comes from the straight distance: 6.44 units take 0.5 seconds. The piece changes on
    // arrival, and the spark goes back to its pool only after another 0.5 seconds, so its trail
    // isn't cut off.
    tweens.Sequence()
        .Append(tweens.Path(spark, {middle, target}, glm::distance(start, target) / kSparkSpeed))
        .Call(arrive)
        .Wait(kSparkLinger)
        .Call([spark] { Pools().despawnNode(spark); });
}

}  // namespace

// The controller reacts only during play, and a false from React keeps the message from the
// script. Outside play the message goes straight to the script's receiver, if there is one.
void BattleManager::receiveMsg(MsgDispatchType type, const MsgBase& msgData) {
    if (IsPlaying() && !React(type, msgData)) return;
    // A copy, as the script may replace it.
    if (const auto relay = battleMsgLuaReceiver_) relay->DispatchMsg(type, msgData);
}

// The result says whether the script may hear the message.
bool BattleManager::React(MsgDispatchType type, const MsgBase& msgData) {
    switch (type) {
        case Msg_ChessBoardWillChange: clearHint(); return true;
        // When the balance is skipped, no spark flies and the script isn't told of the step
        // either.
        case Msg_StepToEffect:
            if (!IsSkipBalance) FlyStepToEffect(msgData.as<MsgStepToEffect>().toPieces);
            return !IsSkipBalance;
        case Msg_SwapTipsInfo: return hints_->TakeSwapTip(msgData.as<MsgSwapTipsInfo>());
        case Msg_MoveLineTipsInfo: hints_->ShowDirection(*msgData.as<MsgMoveLineTipsInfo>().matchTile); return true;
        // Leaving the state that waits for a swap breaks off the hints. The selection has its own
        // test and goes once the engine no longer accepts swaps.
        case Msg_GameStateChange:
            if (!isStateWaitSwap()) hints_->Interrupt();
            if (!Engine().isCurrrentSwapPiecesEnable()) hideSeletedTagSprite();
            return true;
        case Msg_GameOver: BattleStatus = BattleStatus_GameOver; return true;
        default: return true;
    }
}

// A new receiver starts with no message types, so types added to an earlier one have to be added
// again.
void BattleManager::luaRegistMsgReceiver(const tf::LuaValue& receiver) {
    battleMsgLuaReceiver_ = std::make_shared<BattleMsgLuaReceiver>(receiver);
}

// The types live in the receiver, so one must be registered first. Without it the request is
// logged and dropped, not kept for later.
void BattleManager::addListenMsgTypeForLua(MsgDispatchType type) {
    if (!battleMsgLuaReceiver_)
        return Log::LogError("[battle] addListenMsgTypeForLua needs luaRegistMsgReceiver first");
    battleMsgLuaReceiver_->AddMsgTypeListener(type);
}
