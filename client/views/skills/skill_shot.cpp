/*
 * Plays a skill's shot as one timed sequence: a flash at the NPC, bullets to the targets, then hit
 * effects together with the caller's board change. Effects are passed on as handles, and timed
 * callbacks destroy the bullets and the hits. A miss skips all of this and just calls the stage's
 * onSkillMiss after its delay.
 */
#include "client/views/skills/skill_shot.h"

#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "client/ui/animation/monster_play_control.h"
#include "engine/board/messages/msg_dispatch.h"
#include "engine/board/messages/object_cache.h"
#include "platform/base/event.h"
#include "platform/base/log.h"
#include "platform/motion/tween/tween.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;
using tf::Vec3;

namespace {

constexpr std::string_view kNpcPath = "Canvas/BattlePanel(Clone)/Top/TopPanel/npc";
// Equal to SkillShot's default bulletsToHits, so bullets arrive as the hits appear; changing one
// alone separates them.
constexpr float kBulletFlight = 0.7f;
constexpr float kBulletLinger = 0.5f;
constexpr float kHitLength = 1.0f;

Handle<Node> EffectAt(const std::string& name, Vec3 position) {
    Node* effect = InstantiateEffect(name);
    if (effect) effect->SetPosition(position);
    return effect;
}

void DestroyLater(Handle<Node> effect, float seconds) {
    BattleTweens().After(seconds, [effect] { DestroyNode(effect); });
}

// A bullet exists for 1.2 seconds: 0.7 in flight, then 0.5 at rest on its target.
void ShootBullet(Vec3 from, Vec3 to) {
    const Handle<Node> bullet = EffectAt("fx_monster_play_bullet", from);
    BattleTweens().LocalMove(bullet, to, kBulletFlight).SetEase(tf::Ease::InQuad).OnComplete([bullet] {
        DestroyLater(bullet, kBulletLinger);
    });
}

void RestNpc(const Node* npc) {
    if (auto* player = npc ? npc->GetInChildren<MonsterPlayControl>() : nullptr) player->PlayLoop("bide");
}

}  // namespace

void AnnounceSkill() {
    Stage().SendUIAction("PlayMonsterSkill");
}

void SkillShot::Miss() const {
    BattleTweens().After(missDelay, [] { tf::CallCopy(Stage().onSkillMiss); });
}

void SkillShot::Fire(std::vector<Vec3> targets, std::function<void()> changeBoard) const {
    const Handle<Node> npc = FindExpected(kNpcPath);
    const tf::Tween sequence = BattleTweens().Sequence();

    if (npc) {
        const Vec3 start = OnBoardPlane(npc->Position()) + Vec3(startOffset, 0.0f);
        // This effect's template ends itself.
        sequence.Wait(untilStart).Call([start] { EffectAt("fx_monster_play", start); });
        // This step copies the targets because the step with the hits moves them into its own
        // closure.
        sequence.Wait(startToBullets).Call([start, targets, logsCount = logsTargetCount] {
            if (logsCount) tf::LogDebug("======posList.Count:" + std::to_string(targets.size()));
            for (const Vec3 target : targets) ShootBullet(start, target);
        });
    } else {
        // Waits as long as the other branch does, so that the board change comes at the same
        // moment without an NPC.
        sequence.Wait(untilStart + startToBullets);
    }

    sequence.Wait(bulletsToHits)
        .Call([npc, targets = std::move(targets), changeBoard = std::move(changeBoard), update = missionUpdate] {
            for (const Vec3 target : targets) DestroyLater(EffectAt("fx_monster_play_taget", target), kHitLength);
            changeBoard();
            if (update == MissionUpdate::AfterHits) post(MsgMissionUpdate());
            // The handle is empty if the NPC was not found; RestNpc then does nothing.
            RestNpc(npc);
        });
    // AtFiring posts from within Fire, not from the sequence, so it does not wait for the hits.
    if (missionUpdate == MissionUpdate::AtFiring) post(MsgMissionUpdate());
}
