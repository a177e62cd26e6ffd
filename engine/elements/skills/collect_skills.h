// The skills that matched pieces of one colour charge. They help the player by turning pieces into specials.
#pragma once

#include <vector>

#include "engine/board/pool/random_picks.h"
#include "engine/elements/skills/skill_handler_base.h"

namespace MatchThree {

class CollectSkill : public SkillHandlerBase {
protected:
    using SkillHandlerBase::SkillHandlerBase;

    // Chooses a piece for each effect, those of the skill's colour first, and gives it that effect. There may be
    // fewer pieces than effects.
    std::vector<Pieces*> createSpecials(std::initializer_list<PiecesEffectType> effects);

private:
    Candidates<Pieces*> sameColorNormalPiecesPosList;
    Candidates<Pieces*> differentColorNormalPiecesPosList;
};

template <SkillTypeEnum Type>
class CollectSkillOf : public CollectSkill {
public:
    CollectSkillOf(MatchDataPool& pool, PiecesType collectPiecesType, int collectPiecesCount)
        : CollectSkill(Type, pool, collectPiecesType, collectPiecesCount) {}
};

// A horizontal and a vertical line clearer.
class SkillHandlerCreateHorVerEffect final : public CollectSkillOf<SkillType_Create_HorVerEffect> {
    using CollectSkillOf::CollectSkillOf;
    float fire() override;
};

class SkillHandlerCreateBombEffect final : public CollectSkillOf<SkillType_Create_BombEffect> {
    using CollectSkillOf::CollectSkillOf;
    float fire() override;
};

class SkillHandlerCreateColorEffect final : public CollectSkillOf<SkillType_Create_ColorEffect> {
    using CollectSkillOf::CollectSkillOf;
    float fire() override;
};

// A bomb and a line clearer of either direction.
class SkillHandlerCreateBombLineEffect final : public CollectSkillOf<SkillType_Create_BombLineEffect> {
    using CollectSkillOf::CollectSkillOf;
    float fire() override;
};

// Two fish.
class SkillHandlerCreateFishEffect final : public CollectSkillOf<SkillType_Create_FishEffect> {
    using CollectSkillOf::CollectSkillOf;
    float fire() override;
};

}  // namespace MatchThree
