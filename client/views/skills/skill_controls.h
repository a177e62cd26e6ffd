// The views of the NPC's skills that keep nothing between firings: all but the egg's.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "client/views/skills/skill_shot.h"
#include "engine/board/messages/skill_messages.h"

// Makes a control out of a plain function. The handler is a template argument, so each pair of
// message and handler is a type of its own, with its own BattleControl base and no fields.
template <class Msg, void (*handle)(const Msg&)>
class SkillControl final : public BattleControl<SkillControl<Msg, handle>> {
public:
    // The handler runs only if AnnouncedFiring returns a message. The dispatch type is not used.
    void receiveMsg(MatchThree::MsgDispatchType /*type*/, const MatchThree::MsgBase& msgData) override {
        if (const Msg* firing = AnnouncedFiring<Msg>(msgData)) handle(*firing);
    }
    // One kind of message for each control, the one its handler takes.
    MatchThree::MsgTypes hears() const override { return {Msg::kType}; }
};

// The handlers use their message only during the call. Whatever the hit needs later is copied into
// the callback.
void handleSkillVine(const MatchThree::MsgSkillVineHandle& msg);
// Snow, chocolate and colour stones may take the place of pieces, so their messages also list the
// pieces whose views go.
void handleSkillSnow(const MatchThree::MsgSkillSnowUpgrade& msg);
void handleSkillIceBrick(const MatchThree::MsgSkillIceBrickUpgrade& msg);
void handleSkillChoco(const MatchThree::MsgSkillChocolateCreate& msg);
void handleSkillColourStone(const MatchThree::MsgSkillColourStoneCreate& msg);
// Mushrooms, hard stones and lamps only have their existing views changed. The other item skills
// create a view where there is none.
void handleSkillMushroom(const MatchThree::MsgSkillMushroomUpgrade& msg);
void handleSkillHardStone(const MatchThree::MsgSkillHardStoneUpgrade& msg);
void handleSkillHoney(const MatchThree::MsgSkillHoneyUpgrade& msg);
// Stealing and wiping off jam only take views away.
void handleSkillSteal(const MatchThree::MsgSkillStealPieces& msg);
// A repaired fence is placed on the side of its cell, not at the centre.
void handleSkillFence(const MatchThree::MsgSkillRepairFence& msg);
void handleSkillLamp(const MatchThree::MsgSkillLampUpgrade& msg);
void handleSkillJam(const MatchThree::MsgSkillJamWipeOff& msg);
// Works with cells and piece ids instead of lists of blocks, and places only pieces that are at
// rest when the shot hits.
void handleSkillCollectionSwap(const MatchThree::MsgSkillCollectionSwap& msg);

using SkillVineControl = SkillControl<MatchThree::MsgSkillVineHandle, handleSkillVine>;
using SkillSnowControl = SkillControl<MatchThree::MsgSkillSnowUpgrade, handleSkillSnow>;
using SkillIceBrickControl = SkillControl<MatchThree::MsgSkillIceBrickUpgrade, handleSkillIceBrick>;
using SkillChocolateControl = SkillControl<MatchThree::MsgSkillChocolateCreate, handleSkillChoco>;
using SkillColourStoneControl = SkillControl<MatchThree::MsgSkillColourStoneCreate, handleSkillColourStone>;
using SkillMushroomControl = SkillControl<MatchThree::MsgSkillMushroomUpgrade, handleSkillMushroom>;
using SkillHardStoneControl = SkillControl<MatchThree::MsgSkillHardStoneUpgrade, handleSkillHardStone>;
using SkillHoneyControl = SkillControl<MatchThree::MsgSkillHoneyUpgrade, handleSkillHoney>;
using SkillStealControl = SkillControl<MatchThree::MsgSkillStealPieces, handleSkillSteal>;
using SkillFenceControl = SkillControl<MatchThree::MsgSkillRepairFence, handleSkillFence>;
using SkillLampControl = SkillControl<MatchThree::MsgSkillLampUpgrade, handleSkillLamp>;
using SkillJamControl = SkillControl<MatchThree::MsgSkillJamWipeOff, handleSkillJam>;
using SkillCollectionSwapControl = SkillControl<MatchThree::MsgSkillCollectionSwap, handleSkillCollectionSwap>;
