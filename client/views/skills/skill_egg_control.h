// The view of the skill that freezes eggs, and of the overlays that they wear until they thaw.
#pragma once

#include <vector>

#include "client/battle/stage/battle_controls.h"
#include "engine/board/messages/skill_messages.h"
#include "platform/scene/node.h"

class SkillEggControl final : public BattleControl<SkillEggControl> {
public:
    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msgData) override;
    MatchThree::MsgTypes hears() const override {
        return {MatchThree::MsgRestoreFreezeEgg::kType, MatchThree::MsgSkillFreezeEgg::kType};
    }
    void gameOver() override;

private:
    void handleSkillEgg(const MatchThree::MsgSkillFreezeEgg& msg);
    void handleSkillEgg(const MatchThree::MsgRestoreFreezeEgg& msg);
    void Cover(const MatchThree::ItemEgg& egg);

    // An overlay is not tied to its egg: all close together, when the last egg thaws.
    std::vector<tf::Handle<tf::Node>> egg_freeze_ani_list_;
};
