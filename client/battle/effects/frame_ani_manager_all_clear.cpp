// FrameAniManager: the colour bomb's ball and its bullets.
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "platform/motion/animator/animator.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Routine;
using tf::Vec3;

namespace {

// Runs from the moment the ball appears, and is taken off the engine's wait again where the
// sequence ends.
constexpr float kFirstBulletWait = 10 * kUnitTime;
constexpr float kBulletGap = 3 * kUnitTime;
// In tiles. The bullet is drawn pointing down.
constexpr float kBulletLength = 4.5f;

Routine ReleaseBullet(Handle<Node> bullet) {
    const std::vector<tf::Animator*> found = bullet->GetAllInChildren<tf::Animator>();
    // Handles, since the routine sleeps in the loop below, and a plain pointer would not tell that
    // its animator had been destroyed meanwhile.
    const std::vector<Handle<tf::Animator>> animators(found.begin(), found.end());
    for (const Handle<tf::Animator>& animator : animators) co_await PlayedThrough(animator);
    // A bullet that was destroyed or switched off during the waits is left alone.
    if (bullet && bullet->IsActiveInWorld()) ReleaseNode(bullet);
}

void Shoot(Vec3 start, Vec3 target) {
    Node* bullet = Pools().spwanFrame(FrameType::quanxiao_qizi_bullet);
    if (!bullet) return;
    const tf::Vec2 way(target - start);
    bullet->SetPosition(start);
    SetGroupOrder(bullet, BattleOrderInLayer::Effect_quanxiao);
    // The angle counts from the right, the drawing points down, hence the quarter turn. A target
    // straight below gives -90 + 90 = 0, one to the right 0 + 90 = 90.
    Turn(bullet, std::atan2(way.y, way.x) * tf::kRadiansToDegrees + 90.0f);
    // Stretched along its length only: for a target 9 tiles away the factor is 9 / 4.5 = 2, and
    // the width stays.
    bullet->SetLocalScale(bullet->LocalScale() * Vec3(1.0f, glm::length(way) / (TileSize().x * kBulletLength), 1.0f));
    StartBattleRoutine(ReleaseBullet(bullet));
}

// One sequence, so that the shots keep in step with the engine's hits at any frame rate.
void PlayAllClear(Vec3 start, FrameType type, const std::vector<Node*>& targets) {
    Node* ball = Pools().spwanFrame(type);
    if (ball) ball->SetPosition(start);
    SetGroupOrder(ball, BattleOrderInLayer::Effect_quanxiao);

    const tf::Tween show = BattleTweens().Sequence().Wait(kFirstBulletWait);
    for (Node* node : targets) {
        // A target without a node takes no gap either, so the later shots move up.
        if (!node) continue;
        // The position is read when the shot is due, not when the sequence is built; a piece that
        // has gone by then gets no bullet.
        show.Call([start, target = Handle(node)] {
            if (target) Shoot(start, target->Position());
        });
        show.Wait(kBulletGap);
    }
    const float engineWait = MatchConfig::Cof_ColorEffectMatchWaitTime_1 + MatchConfig::Cof_ColorEffectMatchWaitTime_2;
    // With n shots the sequence stands at 10 + 3n units here, so the ball bursts 3n units after
    // the engine's wait W: three shots give 19 + (W - 10) = W + 9. The lower bound of 0 keeps a
    // short engine wait from giving a negative one.
    show.Wait(std::max(engineWait - kFirstBulletWait, 0.0f)).Call([start, ball = Handle(ball)] {
        if (!ball) return;
        ReleaseNode(ball);
        ParticleManager::getInstance().PlayParticles(start, ParticalType::quanxiao_qiu_boom);
    });
}

}  // namespace

void FrameAniManager::Play(Vec3 position, FrameType type, const MsgColorMatch& msgData) {
    std::vector<Node*> targets;
    targets.reserve(msgData.willMatchRecordList.size());
    // The list keeps the message's order, which becomes the order of the shots.
    for (const RecordColorMatch& record : msgData.willMatchRecordList) targets.push_back(NodeOf(record.piecesID));
    PlayAllClear(position, type, targets);
}

void FrameAniManager::Play(Vec3 position, FrameType type, const MsgColorWithNormalEffectMatch& msgData) {
    std::vector<Node*> targets;
    targets.reserve(msgData.piecesRecordList.size());
    for (const Pieces* piece : msgData.piecesRecordList) targets.push_back(NodeOf(piece));
    PlayAllClear(position, type, targets);
}
