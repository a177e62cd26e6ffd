/*
 * Shows eggs being frozen and thawed: a firing that succeeds shoots at the eggs and, when the hits
 * land, puts an overlay over each one that is still frozen. The overlays collect in one list, with
 * no record of which egg they cover. A restore message closes the whole list once none of its eggs
 * is frozen, while the end of the game destroys it without animation.
 */
#include "client/views/skills/skill_egg_control.h"

#include <algorithm>

#include "client/battle/effects/particle_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "client/views/skills/skill_shot.h"
#include "platform/base/log.h"
#include "platform/motion/skeleton/skeleton.h"

using namespace MatchThree;
using tf::Handle;
using tf::Node;

namespace {

// The overlays appear 1.4 seconds after Fire: 0.6 here, plus the default 0.1 to the bullets and
// 0.7 to the hits.
constexpr SkillShot kFreeze{.startOffset{-0.8f, -1.6f}, .untilStart = 0.6f, .missDelay = 0.6f, .logsTargetCount = true};

bool IsFrozen(const ItemEgg* egg) {
    return egg->FreezeRound > 0;
}

void Close(const Handle<Node>& overlay) {
    auto* skeleton = overlay ? overlay->GetInChildren<tf::Skeleton>() : nullptr;
    // Without a skeleton no animation would end and trigger the destruction below, so the node
    // goes at once.
    if (!skeleton) return DestroyNode(overlay);
    SetOrder(overlay, BattleOrderInLayer::Effect_Egg);
    skeleton->SetToSetupPose();
    ParticleManager::getInstance().PlayParticles(overlay->Position(), ParticalType::egg_d_over);
    skeleton->SetAnimation("close_over", false);
    skeleton->OnNextCompletion(overlay, "close_over", [overlay] { DestroyNode(overlay); });
}

}  // namespace

void SkillEggControl::receiveMsg(MsgDispatchType /*type*/, const MsgBase& msgData) {
    if (IsFastForwarding()) return;
    if (const auto* restore = MsgIf<MsgRestoreFreezeEgg>(msgData)) handleSkillEgg(*restore);
    if (const auto* freeze = AnnouncedFiring<MsgSkillFreezeEgg>(msgData)) handleSkillEgg(*freeze);
}

void SkillEggControl::gameOver() {
    for (Node* overlay : std::exchange(egg_freeze_ani_list_, {})) DestroyNode(overlay);
}

void SkillEggControl::handleSkillEgg(const MsgSkillFreezeEgg& msg) {
    if (!msg.success) return kFreeze.Miss();
    // The closure runs after this message has been handled, so it copies the egg list, and it
    // holds BoardLifetime() for as long as it holds the plain pointers.
    kFreeze.Fire(CellCenters(msg.freezeEggList), [this, eggs = msg.freezeEggList, keepsEggs = BoardLifetime()] {
        for (const ItemEgg* egg : eggs) {
            // It may have thawed while the shot was on its way.
            if (IsFrozen(egg)) Cover(*egg);
        }
    });
}

void SkillEggControl::handleSkillEgg(const MsgRestoreFreezeEgg& msg) {
    // The log line below reads the first egg, so the list must not be empty there.
    if (msg.restoreEggList.empty()) return;
    tf::LogDebug("======recieve MsgRestoreFreezeEgg msg." + std::to_string(msg.restoreEggList.front()->FreezeRound));
    if (std::ranges::any_of(msg.restoreEggList, IsFrozen)) return;
    for (const Handle<Node>& overlay : std::exchange(egg_freeze_ani_list_, {})) Close(overlay);
}

void SkillEggControl::Cover(const ItemEgg& egg) {
    Node* overlay = InstantiateEffect("eff_element_egg_close");
    if (!overlay) return;
    overlay->SetPosition(CellCenter(egg.cell()));
    SetOrder(overlay, BattleOrderInLayer::Egg_Freeze);
    if (auto* skeleton = overlay->GetInChildren<tf::Skeleton>()) skeleton->SetToSetupPose();
    egg_freeze_ani_list_.emplace_back(overlay);
}
