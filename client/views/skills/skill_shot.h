// The shot that shows a skill of the NPC: a flash at the NPC, a bullet to each target, and a hit there.
#pragma once

#include <functional>
#include <vector>

#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"

// What the skills' shots differ in. Times are in seconds.
struct SkillShot {
    enum class MissionUpdate { Never, AtFiring, AfterHits };

    tf::Vec2 startOffset{0.0f};  // from the NPC, in world units
    float untilStart = 0.0f;
    float startToBullets = 0.1f;
    float bulletsToHits = 0.7f;
    float missDelay = 0.0f;
    MissionUpdate missionUpdate = MissionUpdate::Never;
    bool logsTargetCount = false;

    // Tells the scripts, after the delay, that the skill found nothing to change.
    void Miss() const;
    // `changeBoard` runs with the hits. The engine has made its change already, and may have gone on by then.
    void Fire(std::vector<tf::Vec3> targets, std::function<void()> changeBoard) const;
};

// Lets the scripts' panel play the NPC's part.
void AnnounceSkill();

// The message when it is a firing of this skill and is to be shown, or null. A firing is announced, hit or miss.
template <class Msg>
const Msg* AnnouncedFiring(const MatchThree::MsgBase& msg) {
    const Msg* firing = IsFastForwarding() ? nullptr : MsgIf<Msg>(msg);
    if (firing) AnnounceSkill();
    return firing;
}

template <class Block>
std::vector<tf::Vec3> CellCenters(const std::vector<Block*>& blocks) {
    std::vector<tf::Vec3> centres;
    centres.reserve(blocks.size());
    for (const Block* block : blocks) centres.push_back(CellCenter(block->cell()));
    return centres;
}
