/*
 * Gives each of these obstacles its own answer to a hit; the result says whether the hit counted.
 * All but the lamp ignore the number passed in, so their hit costs one level at most. Where
 * something must follow the last hit, the item keeps level 1 and raises a flag or enters a waiting
 * state, which also turns further hits away until other code acts on it.
 */
#include "engine/board/items/special_obstacles.h"

#include "engine/board/config/match_config.h"

namespace MatchThree {

bool TimedItem::decreaseCDTime(float dTime) {
    // The step that crosses zero still returns true and may leave a negative rest: 0.1 minus 0.25
    // gives -0.15, and the next call returns false.
    if (CutDownTime <= 0.0f) return false;
    CutDownTime -= dTime;
    return true;
}

CoordinateInt ItemBearBottomIce::sizeOf(int32_t level, bool rotate) {
    return rotate ? CoordinateInt(2 * level, level) : CoordinateInt(level, 2 * level);
}

std::vector<CoordinateInt> ItemBearBottomIce::cellsCovered(CoordinateInt topLeft, int32_t level, bool rotate) {
    const CoordinateInt size = sizeOf(level, rotate);
    std::vector<CoordinateInt> cells;
    for (int32_t right = 0; right < size.column; ++right) {
        // Rows count upwards, so going down subtracts. Level 1, unrotated, from (3, 8) gives (3,
        // 8) and (3, 7).
        for (int32_t down = 0; down < size.row; ++down) cells.emplace_back(topLeft.column + right, topLeft.row - down);
    }
    return cells;
}

void ItemBearBottomIce::setPositionAndRotate(int32_t column, int32_t row, bool rotate) {
    setCell({column, row});
    Rotate = rotate;
    // Size and cells are computed from the level at this moment, so the level must be set before
    // this call.
    const CoordinateInt size = sizeOf(ItemLevel(), rotate);
    HoldColumn = size.column;
    HoldRow = size.row;
    holdPositionList_ = cellsCovered(cell(), ItemLevel(), rotate);
}

bool ItemBearBottomIce::itemMatchDecreaseLevel(int32_t) {
    // The exchange hands back the old flag, so just the first hit returns true. The level, being
    // the size, stays untouched.
    return !std::exchange(beFound_, true);
}

bool ItemBlackCandy::itemMatchDecreaseLevel(int32_t) {
    if (ItemLevel() <= 0) return false;
    SetItemLevel(ItemLevel() - 1);
    if (ItemLevel() > 0) itemIntoMatchRecover();
    return true;
}

bool ItemEgg::itemMatchDecreaseLevel(int32_t) {
    if (NeedBrood || FreezeRound > 0) return false;
    const int32_t level = ItemLevel();
    const float waits[] = {MatchConfig::Cof_EggMatchWaitTime_1, MatchConfig::Cof_EggMatchWaitTime_2_1,
                           MatchConfig::Cof_EggMatchWaitTime_3_2};
    // The level is noted before it drops, and the range check guards the array index: a hit at
    // level 3 uses waits[2].
    if (level >= 1 && level <= getMaxLevel()) waitTimeList.emplace_back(level, waits[level - 1]);
    if (level == 1) {
        NeedBrood = true;
    } else {
        loseLevel();
    }
    return true;
}

bool ItemEgg::isBroodEnable() const {
    return NeedBrood && FreezeRound == 0 && EggState == Egg_State_Normal && isMatchRecoverStateNone() &&
           waitTimeList.empty();
}

bool ItemFly::itemMatchDecreaseLevel(int32_t) {
    // From level 2 up the level stays as it is, and repeated hits before the split return false.
    if (ItemLevel() >= 2) return !std::exchange(NeedBreakDown, true);
    SetItemLevel(ItemLevel() - 1);
    startRemoval();
    return true;
}

bool ItemLamp::itemMatchDecreaseLevel(int32_t decreaseLevel) {
    if (!ItemBase::itemMatchDecreaseLevel(decreaseLevel)) return false;
    // A lamp that survives skips one upgrade.
    if (ItemLevel() > 0) RecoverCountDown = 2;
    return true;
}

void ItemLamp::decreaseRecoverCountDown() {
    if (RecoverCountDown > 0) --RecoverCountDown;
}

bool ItemLamp::tryUpgrade() {
    if (ItemLevel() > 1) return false;
    SetItemLevel(ItemLevel() + 1);
    return true;
}

bool ItemMagicBox::itemMatchDecreaseLevel(int32_t) {
    if (MagicBoxState != MB_State_Normal) return false;
    if (ItemLevel() == 1) {
        // Leaving the normal state makes the check above refuse hits while the countdown runs.
        MagicBoxState = MB_State_WaitStrike;
        CutDownTime = MatchConfig::Cof_MagicBoxWaitStrikeTime;
    } else {
        loseLevel();
    }
    return true;
}

bool ItemMagicStone::itemMatchDecreaseLevel(int32_t) {
    if (NeedShowMagic) return false;
    if (ItemLevel() == 1) {
        NeedShowMagic = true;
        itemIntoMatchRecover();
    } else {
        loseLevel();
    }
    return true;
}

bool ItemMushroom::itemMatchDecreaseLevel(int32_t) {
    if (ItemLevel() < 2) return false;
    loseLevel();
    return true;
}

bool ItemPoppingCandy::itemMatchDecreaseLevel(int32_t) {
    if (ItemLevel() > 0) {
        // The hit is tallied here because the false result tells the caller nothing about it.
        ++CollectWaitCount;
        loseLevel();
    }
    return false;
}

bool ItemRocketShell::itemMatchDecreaseLevel(int32_t) {
    if (RocketShellState != RS_State_Normal) return false;
    if (ItemLevel() == 1) {
        RocketShellState = RS_State_WaitLaunch;
        CutDownTime = MatchConfig::Cof_RocketShellWaitLuanchTime;
    } else {
        loseLevel();
    }
    return true;
}

}  // namespace MatchThree
