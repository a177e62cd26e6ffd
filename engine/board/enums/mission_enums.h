// Goals, limits, statistics and the skills of non-player characters.
// Level files, messages and scripts carry these numbers, so none may change.
#pragma once

#include <cstdint>

namespace MatchThree {

// The colours, 1 to 6, have the same numbers as the pieces in StatisticTypeEnum, but the two lists
// part after that: ice is 9 here and 7 there. Convert by name, not by a cast. The next free number
// is 39, and enumerators() looks for names no higher than 127.
enum MissionTypeEnum : int32_t {
    Mission_None = 0,
    Mission_ColorA = 1,
    Mission_ColorB = 2,
    Mission_ColorC = 3,
    Mission_ColorD = 4,
    Mission_ColorE = 5,
    Mission_ColorF = 6,
    Mission_CollectA = 7,
    Mission_CollectB = 8,
    Mission_Ice = 9,
    Mission_Snow = 10,
    Mission_Chocolate = 11,
    Mission_EffectHorVer = 12,
    Mission_EffectBomb = 13,
    Mission_EffectColor = 14,
    Mission_SwapHorVer = 15,
    Mission_SwapBombHorVer = 16,
    Mission_SwapBombBomb = 17,
    Mission_SwapColorHorVer = 18,
    Mission_SwapColorBomb = 19,
    Mission_SwapColorColor = 20,
    // The second level comes before the first, so the number does not rise with the level.
    Mission_SecondLevelFly = 21,
    Mission_FirstLevelFly = 22,
    Mission_ColourStone = 23,
    Mission_BearBottomIce = 24,
    Mission_Jam = 25,
    Mission_Marshmallow = 26,
    Mission_PoppingCandy = 27,
    Mission_BearInHoney = 28,
    Mission_HardStone = 29,
    Mission_Liquorice = 30,
    Mission_Walnut = 31,
    Mission_Lamp = 32,
    Mission_FruitDish = 33,
    // The fish swaps stand apart from the other swaps, so a range test over 15 to 20 misses 34 to
    // 37.
    Mission_SwapFishHorVer = 34,
    Mission_SwapFishBomb = 35,
    Mission_SwapFishFish = 36,
    Mission_SwapColorFish = 37,
    Mission_Balloon = 38,
};

// This enumeration is not instantiated at the end of enum_names.cpp, so enumName() on it does not
// link until a line is added there. The same holds for StatisticTypeEnum, ScoreOrderEnum and
// SkillChargeTypeEnum.
enum MissionLimitTypeEnum : int32_t {
    MissionLimit_None = 0,
    MissionLimit_Step = 1,
    MissionLimit_Time = 2,
};

// "Wrap" is the bomb and "Line" a line clearer.
enum StatisticTypeEnum : int32_t {
    Statistic_None = 0,
    Statistic_PiecesA = 1,
    Statistic_PiecesB = 2,
    Statistic_PiecesC = 3,
    Statistic_PiecesD = 4,
    Statistic_PiecesE = 5,
    Statistic_PiecesF = 6,
    Statistic_Ice = 7,
    Statistic_Snow = 8,
    Statistic_Chocolate = 9,
    Statistic_CombieFish = 10,
    Statistic_CombieLine = 11,
    Statistic_CombieWrap = 12,
    Statistic_CombieColor = 13,
    Statistic_FishWithFish = 14,
    Statistic_FishWithLine = 15,
    Statistic_FishWithWrap = 16,
    // The pairs from 14 on do not follow EffectSwapEnum: line with line is 17 here and 1 there.
    Statistic_LineWithLine = 17,
    Statistic_WrapWithLine = 18,
    Statistic_ColorWithLine = 19,
    Statistic_WrapWithWrap = 20,
    Statistic_ColorWithFish = 21,
    Statistic_ColorWithWrap = 22,
    Statistic_ColorWithColor = 23,
    Statistic_ColorStone = 24,
    Statistic_PiecesObstacle = 25,
    Statistic_CollectBear = 26,
    Statistic_FullJam = 27,
    Statistic_Marshmallow = 28,
    Statistic_Walnut = 29,
    Statistic_Balloon = 30,
};

// The drawing layer of a score label.
enum ScoreOrderEnum : int32_t {
    ScoreOrder_Bottom = 0,
    ScoreOrder_Middle = 1,
    ScoreOrder_Top = 2,
};

enum SkillTypeEnum : int32_t {
    SkillType_None = 0,
    SkillType_Create_Vine = 1,
    SkillType_Upgrade_Snow = 2,
    SkillType_Upgrade_IceBrick = 3,
    SkillType_Create_Chocolate = 4,
    SkillType_Create_ColourStone = 5,
    SkillType_Upgrade_Mushroom = 6,
    SkillType_Upgrade_HardStone = 7,
    SkillType_Upgrade_Honey = 8,
    SkillType_Steal_Pieces = 9,
    SkillType_Repair_Fence = 10,
    SkillType_Freeze_Egg = 11,
    SkillType_Upgrade_Lamp = 12,
    SkillType_WipeOff_Jam = 13,
    SkillType_Swap_Collection = 14,
    // The numbers jump from 14 to 100, so a loop or an array over these values must allow for the
    // gap. A number above 127 would get no name from enumerators().
    SkillType_Create_HorVerEffect = 100,
    SkillType_Create_BombEffect = 101,
    SkillType_Create_ColorEffect = 102,
    SkillType_Create_BombLineEffect = 103,
    SkillType_Create_FishEffect = 104,
};

enum SkillChargeTypeEnum : int32_t {
    SkillChargeType_None = 0,
    SkillChargeType_ConsumeStep = 1,
    SkillChargeType_CollectPieces = 2,
};

}  // namespace MatchThree
