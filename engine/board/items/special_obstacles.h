// Obstacles of one item that have a hit rule of their own. Their controls drive what follows a hit.
#pragma once

#include <utility>
#include <vector>

#include "engine/board/items/obstacles.h"

namespace MatchThree {

// An item with a wait of its own.
struct TimedItem : ItemBase {
    using ItemBase::ItemBase;

    // False, and no change, once the wait is over.
    bool decreaseCDTime(float dTime);

    float CutDownTime = 0.0f;
};

// A bear under ice. Its level is its size: level by twice the level in cells.
class ItemBearBottomIce final : public ItemOf<ItemType_BearBottomIce> {
public:
    using ItemOf::ItemOf;

    // The columns and rows that such a bear covers.
    static CoordinateInt sizeOf(int32_t level, bool rotate);
    // The cells of such a bear, column by column from the left, each from the top.
    static std::vector<CoordinateInt> cellsCovered(CoordinateInt topLeft, int32_t level, bool rotate);

    // The cell is the bear's top left. A rotated bear is wider than tall.
    void setPositionAndRotate(int32_t column, int32_t row, bool rotate);
    const std::vector<CoordinateInt>& getHoldPositionList() const { return holdPositionList_; }

    // Counts once.
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    bool Rotate = false;
    int32_t HoldColumn = 0;
    int32_t HoldRow = 0;

private:
    std::vector<CoordinateInt> holdPositionList_;
    bool beFound_ = false;
};

// Stays at level 0 until BlackCandyControl removes it.
struct ItemBlackCandy final : ItemOf<ItemType_BlackCandy> {
    using ItemOf::ItemOf;

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    bool StrikeMatch = false;
};

struct ItemEgg final : ItemOf<ItemType_Egg, TimedItem> {
    ItemEgg(int32_t column, int32_t row, int32_t level) : ItemOf({column, row}, level) {}

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;
    bool isBroodEnable() const;
    int32_t getMaxLevel() const { return 3; }

    // It has taken its last hit and waits to hatch.
    bool NeedBrood = false;
    EleEggState EggState = Egg_State_Normal;
    // Hits not yet shown, oldest first: the level before the hit, and the seconds to wait after it.
    std::vector<std::pair<int32_t, float>> waitTimeList;
    // Turns for which a skill has frozen it.
    int32_t FreezeRound = 0;
};

struct ItemFly final : ItemOf<ItemType_Fly, AttachedItem> {
    using ItemOf::ItemOf;

    bool itemNeedPiecesRoundMatch() const override { return ItemLevel() < 2; }
    bool isFishFirstMatchTarget() const override { return isMatchStateNone() && !NeedBreakDown; }
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    // Hit at level 2 or more: it will split in two.
    bool NeedBreakDown = false;
};

struct ItemLamp final : ItemOf<ItemType_Lamp> {
    using ItemOf::ItemOf;

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    int32_t getRecoverCountDown() const { return RecoverCountDown; }
    void decreaseRecoverCountDown();
    void resetRecoverCountDown() { RecoverCountDown = 1; }
    // Gains a level, up to 2.
    bool tryUpgrade();

    // Turns until it may upgrade itself.
    int32_t RecoverCountDown = 1;
};

struct ItemMagicBox final : ItemOf<ItemType_MagicBox, TimedItem> {
    using ItemOf::ItemOf;

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    EleMBState MagicBoxState = MB_State_Normal;
};

struct ItemMagicStone final : ItemOf<ItemType_MagicStone> {
    ItemMagicStone(int32_t level, DirectionTypeEnum direction) : ItemOf(level), Direction(direction) {}

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    DirectionTypeEnum Direction;
    // It has taken its last hit and must fire.
    bool NeedShowMagic = false;
};

// Hits never take it below level 1.
struct ItemMushroom final : ItemOf<ItemType_Mushroom> {
    using ItemOf::ItemOf;

    bool isFishFirstMatchTarget() const override { return ItemLevel() > 1; }
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;
};

struct ItemPoppingCandy final : ItemOf<ItemType_PoppingCandy, TimedItem> {
    using ItemOf::ItemOf;

    // Always false: PoppingCandyControl counts the hits, one at a time.
    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    ElePCState PoppingCandyState = PC_State_Normal;
    int32_t CollectWaitCount = 0;
};

struct ItemRocketShell final : ItemOf<ItemType_RocketShell, TimedItem> {
    ItemRocketShell(int32_t level, PlaceTypeEnum placeType) : ItemOf(level), PlaceType(placeType) {}

    bool itemMatchDecreaseLevel(int32_t decreaseLevel) override;

    PlaceTypeEnum PlaceType;
    EleRSState RocketShellState = RS_State_Normal;
};

}  // namespace MatchThree
