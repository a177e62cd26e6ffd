// One skill of the non-player character: how it charges, and the frame around what it does when it fires.
#pragma once

#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/messages/msg_dispatch.h"

namespace MatchThree {

class SkillHandlerBase {
public:
    virtual ~SkillHandlerBase() = default;
    SkillHandlerBase(const SkillHandlerBase&) = delete;
    SkillHandlerBase& operator=(const SkillHandlerBase&) = delete;

    // Both answer whether the event concerns this skill.
    bool consumeStep();
    bool completeCollect(Pieces* pieces);

    // Fires when charged, even if there is nothing to change. `needTime` is then the seconds that the turn waits.
    bool skillHandle(float& needTime);
    // Lets a temporary effect wear off; called once a turn. True when there was something to show.
    virtual bool skillRestore(float& /*needTime*/) { return false; }

    // From 0 to 1. It rises as moves charge a skill, but falls as collected pieces do.
    float getSkillProgress() const;

    const SkillTypeEnum SkillType;
    const SkillChargeTypeEnum SkillChargeType;
    const int FixedHandleStep = 0;
    int RemainHandleStep = 0;
    const PiecesType FixedCollectPiecesType = PiecesType_None;
    const int FixedCollectPiecesCount = 0;
    int HadCollectPiecesCount = 0;

protected:
    SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool& pool, int fixedHandleStep);
    SkillHandlerBase(SkillTypeEnum skillType, MatchDataPool& pool, PiecesType collectPiecesType,
                     int collectPiecesCount);

    // Posts a skill's message and answers the wait: `seconds`, or the time of a failure when nothing was changed.
    template <typename Message, typename Changed, typename... More>
    static float report(float seconds, const std::vector<Changed>& changed, const More&... more) {
        Message message(changed, more...);
        message.success = !changed.empty();
        post(message);
        return message.success ? seconds : MatchConfig::Cof_Time_Skill_Failed;
    }

    MatchDataPool& level;

private:
    // Changes the board and answers the result of `report`.
    virtual float fire() = 0;
    bool takeCharge();
};

}  // namespace MatchThree
