// The skills that moves charge. They work against the player. A negative parameter makes every firing fail, and so does
// a level of 0 for the obstacles that a layer skill raises and creates: nothing could clear them.
#pragma once

#include <vector>

#include "engine/elements/skills/skill_handler_base.h"

namespace MatchThree {

template <SkillTypeEnum Type>
class MoveSkill : public SkillHandlerBase {
public:
    MoveSkill(MatchDataPool& pool, int fixedHandleStep, int maxCount)
        : SkillHandlerBase(Type, pool, fixedHandleStep), maxAffectCount(maxCount) {}

    // The most things that one firing creates or changes.
    const int maxAffectCount;
};

// Raises the obstacles of its kind that are on the board, and creates new ones with what is left of its count.
template <SkillTypeEnum Type>
class LayerSkill : public MoveSkill<Type> {
public:
    LayerSkill(MatchDataPool& pool, int fixedHandleStep, int maxCreateCount, int upgradeLevel)
        : MoveSkill<Type>(pool, fixedHandleStep, upgradeLevel <= 0 ? 0 : maxCreateCount),
          maxUpgradeLevel(upgradeLevel) {}

    // The levels that a raised obstacle gains and that a new one starts with.
    const int maxUpgradeLevel;
};

// move_skills_create.cpp

// New snow replaces the piece in its cell; ice bricks and honey cover it.
class SkillHandlerSnow final : public LayerSkill<SkillType_Upgrade_Snow> {
    using LayerSkill::LayerSkill;
    float fire() override;
};

class SkillHandlerIceBrick final : public LayerSkill<SkillType_Upgrade_IceBrick> {
    using LayerSkill::LayerSkill;
    float fire() override;
};

class SkillHandlerHoney final : public LayerSkill<SkillType_Upgrade_Honey> {
    using LayerSkill::LayerSkill;
    float fire() override;
};

// Covers pieces with vines, specials last.
class SkillHandlerVine final : public MoveSkill<SkillType_Create_Vine> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Replaces pieces with chocolate, specials last.
class SkillHandlerChocolate final : public MoveSkill<SkillType_Create_Chocolate> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Turns plain pieces into stones of their colour.
class SkillHandlerColourStone final : public MoveSkill<SkillType_Create_ColourStone> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// move_skills_restore.cpp

// Raises mushrooms from level 1.
class SkillHandlerMushroom final : public MoveSkill<SkillType_Upgrade_Mushroom> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Raises hard stones a level at a time; one stone may be chosen again.
class SkillHandlerHardStone final : public MoveSkill<SkillType_Upgrade_HardStone> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Raises lamps from level 1.
class SkillHandlerLamp final : public MoveSkill<SkillType_Upgrade_Lamp> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Rebuilds broken fences at level 1.
class SkillHandlerFence final : public MoveSkill<SkillType_Repair_Fence> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Freezes eggs: they neither take hits nor hatch for the next `freezeRound` turns.
class SkillHandlerEgg final : public MoveSkill<SkillType_Freeze_Egg> {
public:
    SkillHandlerEgg(MatchDataPool& pool, int fixedHandleStep, int maxCount, int rounds)
        : MoveSkill(pool, fixedHandleStep, rounds < 0 ? 0 : maxCount), freezeRound(rounds) {}

    bool skillRestore(float& needTime) override;

private:
    float fire() override;

    const int freezeRound;
};

// move_skills_missions.cpp

// Removes pieces that an open mission asks for, without counting them.
class SkillHandlerStealPieces final : public MoveSkill<SkillType_Steal_Pieces> {
    using MoveSkill::MoveSkill;
    float fire() override;
};

// Wipes the jam off a square of four cells, but never the last jam of the board.
class SkillHandlerJam final : public SkillHandlerBase {
public:
    SkillHandlerJam(MatchDataPool& pool, int fixedHandleStep)
        : SkillHandlerBase(SkillType_WipeOff_Jam, pool, fixedHandleStep) {}

private:
    float fire() override;
};

// Swaps ingredients with the pieces `distance` cells back up their gravity lines.
class SkillHandlerSwapCollection final : public MoveSkill<SkillType_Swap_Collection> {
public:
    SkillHandlerSwapCollection(MatchDataPool& pool, int fixedHandleStep, int maxCount, int cells)
        : MoveSkill(pool, fixedHandleStep, maxCount), distance(cells) {}

private:
    float fire() override;
    std::vector<SwapPiecesInfo> swapCollecttion();
    const Pieces* choosePartner(const Pieces& ingredient) const;

    const int distance;
};

}  // namespace MatchThree
