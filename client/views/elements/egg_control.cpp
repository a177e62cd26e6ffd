/*
 * Plays an egg's skeleton through its stages and, as it hatches, fires at the pieces that it
 * changes. A hit message leads to setNode, which queues the way into the new stage. A brood
 * message leads to Hatch, which calls Shoot for each piece in its list. The pieces change later,
 * on a timer, so Shoot keeps handles to the nodes and a share of the piece, not bare pointers.
 */
#include "client/views/elements/egg_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "platform/motion/skeleton/skeleton.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

constexpr int kWhole = 3;
// By level. They begin the names of the animations.
constexpr const char* kStages[] = {"d", "c", "b", "a"};

constexpr float kBulletFlight = 40 * kUnitTime;
constexpr float kUntilPiecesChange = 1.0f;

// The level indexes kStages unchecked, so it must be from 0 to 3. Level 2 with "_ready" gives
// "b_ready".
std::string AnimationOf(int level, std::string_view part) {
    return std::string(kStages[level]).append(part);
}

// Answers null for a missing egg as well as for one without a skeleton, so callers need a single
// check. The reset keeps the last animation's pose from showing through the next.
tf::Skeleton* ResetPose(const Node* egg) {
    auto* skeleton = egg ? egg->GetInChildren<tf::Skeleton>() : nullptr;
    if (skeleton) skeleton->SetToSetupPose();
    return skeleton;
}

void Shoot(Vec3 from, Pieces* piece) {
    const Handle<Node> view = NodeOf(piece);
    // A piece without a view is passed over whole: no bullet, and no change of its sprite later.
    if (!view) return;
    const Handle<Node> bullet = Pools().spwanPartical(ParticalType::egg_bullet);
    if (bullet) {
        bullet->SetPosition(from);
        ParticleManager::StartParticles(bullet);
    }
    BattleTweens().LocalMove(bullet, OnBoardPlane(view->Position()), kBulletFlight).OnComplete([bullet] {
        ParticleManager::getInstance().PlayParticles(bullet->Position(), ParticalType::egg_bomb);
    });
    // The change runs on its own timer and not on the end of the flight. The bullet is kept until
    // then, as the flight's end still reads its position.
    BattleTweens().After(kUntilPiecesChange, [view, bullet, changed = Share(piece)] {
        PlaySound(BattleSound::egg_liquid_down);
        PiecesObjectControl::getInstance().updatePiecesPropertyAndSprite(view, changed.get());
        ReleaseNode(bullet);
    });
}

// The engine makes the egg whole again without a message, so its view rests on the last frame until the next hit.
void Hatch(const MsgItemEggBrood& msg) {
    const Node* egg = NodeOf(msg.itemEgg);
    if (tf::Skeleton* skeleton = ResetPose(egg)) skeleton->SetAnimation("d_over", false);
    // An egg without a node still shoots, from the centre of its cell.
    const Vec3 position = egg ? egg->Position() : CellCenter(msg.itemEgg->cell());
    PlaySound(BattleSound::egg_liquid_out);
    ParticleManager::getInstance().PlayParticles(position, ParticalType::egg_d_over);
    for (Pieces* piece : msg.replaceList) Shoot(position, piece);
}

}  // namespace

Node* ElementEggControl::create(const ItemBase& ele_egg) {
    Node* egg = Pools().spawnSkeleton(SkeletonType::egg);
    // An egg that starts cracked puffs as it is posed, which must be in its cell.
    if (egg) egg->SetPosition(CellCenter(ele_egg.cell()));
    setNode(egg, ele_egg.ItemLevel());
    return egg;
}

void ElementEggControl::setNode(Node* node, int level) {
    // A level outside 0 to 3 ends here with no animation, which also guards the index into
    // kStages.
    tf::Skeleton* skeleton = level >= 0 && level <= kWhole ? ResetPose(node) : nullptr;
    if (!skeleton) return;
    // A whole egg has no earlier stage to come from, so it goes straight to its looping breath. It
    // also keeps level + 1 below within the table.
    if (level == kWhole) return skeleton->SetAnimation(AnimationOf(level, "_breath"), true);

    // The way out of the old stage comes first, then the way into the new one, then its loop. A
    // hit that leaves level 2 plays "a_ready", "b_start" and "b_breath".
    skeleton->SetAnimation(AnimationOf(level + 1, "_ready"), false);
    skeleton->QueueAnimation(AnimationOf(level, "_start"), false);
    skeleton->QueueAnimation(AnimationOf(level, "_breath"), true);
    ParticleManager::getInstance().PlayParticles(node->Position(), ParticalType::egg_ready);
}

void ElementEggControl::Receive(const MsgBase& msgData) {
    if (const auto* hit = MsgIf<MsgItemEggMatch>(msgData)) {
        const ItemEgg& egg = *hit->itemEgg;
        PlaySound(BattleSound::egg_eliminate);
        // An egg that is due to brood still has level 1, so it is shown as stage 0, about to
        // hatch.
        setNode(NodeOf(&egg), egg.ItemLevel() == 1 && egg.NeedBrood ? 0 : egg.ItemLevel());
    }
    if (const auto* brood = MsgIf<MsgItemEggBrood>(msgData)) Hatch(*brood);
}
