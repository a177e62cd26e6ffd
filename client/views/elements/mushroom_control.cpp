/*
 * Shows a mushroom as a pooled, animated view whose resting state follows its level, and runs two
 * coroutines on it. TurnOver answers a hit on one mushroom, and Vanish answers the message that
 * lists all the matched ones. Both start their animation through Pose, which also sets the draw
 * order, and do their last step only after PlayedThrough.
 */
#include "client/views/elements/mushroom_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "platform/motion/animator/animator.h"

using namespace MatchThree;
using tf::Animator;
using tf::Handle;
using tf::Node;

namespace {

using Order = BattleOrderInLayer;

// The animator is on a child of the view, with the sprite.
Animator* Pose(Node* view, std::string_view state, int order) {
    // A null view or one without an animator gives null, so callers may pass on what NodeOf
    // returns without a test.
    Animator* animator = view ? view->GetInChildren<Animator>() : nullptr;
    if (!animator) return nullptr;
    SetOrder(&animator->node(), order);
    animator->Play(state);
    return animator;
}

tf::Routine TurnOver(Handle<Node> view) {
    // The animator is held by handle and tested again after the wait, since the view may go in the
    // meantime. The mushroom has the effects' order while it turns and gets its own back at the
    // end.
    const Handle<Animator> animator = Pose(view, "mushroom_start", Order::Effect_Mushroom);
    if (animator) animator->SetFloat("speed", 1.0f);
    co_await PlayedThrough(animator);
    if (animator) SetOrder(&animator->node(), Order::MushRoom);
}

tf::Routine Vanish(Handle<Node> view) {
    const Handle<Animator> animator = Pose(view, "mushroom_vanish", Order::Effect_Mushroom);
    co_await PlayedThrough(animator);
    // Released only after the wait, or the animation would lose its view.
    ReleaseNode(view);
}

}  // namespace

Node* ElementMushRoomControl::create(const ItemBase& mush_room) {
    Node* node = Pools().spwanFrame(FrameType::mushroom);
    setNode(node, mush_room.ItemLevel());
    return node;
}

// Only level 1 shows "stay2"; every other level shows "stay". A null node is accepted, and
// ShowMushroom relies on that.
void ElementMushRoomControl::setNode(Node* node, int level) {
    if (node) node->name = "MushRoom";
    Pose(node, level == 1 ? "stay2" : "stay", Order::MushRoom);
}

void ElementMushRoomControl::clear(const MsgItemMatch& msgData) {
    StartBattleRoutine(TurnOver(NodeOf(msgData.matchItem)));
    PlaySound(BattleSound::mushroom_overturn);
}

void ElementMushRoomControl::Receive(const MsgBase& msgData) {
    const auto* all = MsgIf<MsgMushroomWholeMatch>(msgData);
    if (!all) return;
    // Each mushroom gets its own routine, so they vanish side by side and not in turn.
    for (const ItemMushroom* mushroom : all->itemMushroomList) {
        StartBattleRoutine(Vanish(NodeOf(mushroom)));
        PlaySound(BattleSound::mushroom_all);
    }
}
