// The skills that the non-player character has in this battle: charges them, and fires them once a turn.
#pragma once

#include <memory>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/elements/skills/skill_handler_base.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class SkillManager : public BaseControl {
public:
    explicit SkillManager(MatchDataPool& pool) : level(pool) {}

    void deleteData() override { skillHandlerList.clear(); }
    void happenConsumeStep() override;
    void completePiecesCollect(Pieces* pieces);

    // Both answer whether any skill acted, and set `needTime` to the longest wait that one asked for, else to 0.
    bool skillHandle(float& needTime);
    bool skillRestore(float& needTime);

    // The largest progress among the skills.
    float getSkillProgress() const;

    // Skills that fire every `fixedHandleStep` moves.
    SkillHandlerBase* increaseSkillHandlerVine(int fixedHandleStep, int maxCreateCount);
    SkillHandlerBase* increaseSkillHandlerSnow(int fixedHandleStep, int maxCreateCount, int maxUpgradeLevel);
    SkillHandlerBase* increaseSkillHandlerIceBrick(int fixedHandleStep, int maxCreateCount, int maxUpgradeLevel);
    SkillHandlerBase* increaseSkillHandlerHoney(int fixedHandleStep, int maxCreateCount, int maxUpgradeLevel);
    SkillHandlerBase* increaseSkillHandlerChocolate(int fixedHandleStep, int maxCreateCount);
    SkillHandlerBase* increaseSkillHandlerColourStone(int fixedHandleStep, int maxCreateCount);
    SkillHandlerBase* increaseSkillHandlerMushroom(int fixedHandleStep, int maxAffectCount);
    SkillHandlerBase* increaseSkillHandlerHardStone(int fixedHandleStep, int maxAffectCount);
    SkillHandlerBase* increaseSkillHandlerSwapCollection(int fixedHandleStep, int maxAffectCount, int distance);
    SkillHandlerBase* increaseSkillHandlerStealPieces(int fixedHandleStep, int maxAffectCount);
    SkillHandlerBase* increaseSkillHandlerFence(int fixedHandleStep, int maxAffectCount);
    SkillHandlerBase* increaseSkillHandlerEgg(int fixedHandleStep, int maxAffectCount, int freezeRound);
    SkillHandlerBase* increaseSkillHandlerLamp(int fixedHandleStep, int maxAffectCount);
    SkillHandlerBase* increaseSkillHandlerJam(int fixedHandleStep);

    // Skills that fire each time `count` pieces of the colour have been matched.
    SkillHandlerBase* increaseSkillHandlerCreateHorVerEffect(PiecesType colour, int count);
    SkillHandlerBase* increaseSkillHandlerCreateBombEffect(PiecesType colour, int count);
    SkillHandlerBase* increaseSkillHandlerCreateColorEffect(PiecesType colour, int count);
    SkillHandlerBase* increaseSkillHandlerCreateBombLineEffect(PiecesType colour, int count);
    SkillHandlerBase* increaseSkillHandlerCreateFishEffect(PiecesType colour, int count);

private:
    template <typename Handler, typename... Arguments>
    SkillHandlerBase* add(Arguments... arguments);
    bool askEveryHandler(bool (SkillHandlerBase::*step)(float&), float& needTime);
    void postProgress() const;

    MatchDataPool& level;
    std::vector<std::unique_ptr<SkillHandlerBase>> skillHandlerList;
};

}  // namespace MatchThree
