// Items that nothing hits: markers, portals, conveyors and spawners.
#pragma once

#include <array>
#include <vector>

#include "engine/board/items/item_base.h"

namespace MatchThree {

class Pieces;

// An item that only says something about its cell.
template <ItemTypeEnum Type, int32_t Level>
struct MarkerItem final : ItemOf<Type> {
    MarkerItem(int32_t column, int32_t row) : ItemOf<Type>({column, row}, Level) {}
};

// Collectables leave the board here.
using ItemCollectionHole = MarkerItem<ItemType_CollectionHole, 0>;
// A gravity line ends here.
using ItemRoadFinal = MarkerItem<ItemType_RoadFinal, 0>;
// A piece removed here counts twice.
using ItemDoubleBox = MarkerItem<ItemType_DoubleBox, 1>;
using ItemChocMachine = MarkerItem<ItemType_ChocMachine, 1>;
using ItemJam = MarkerItem<ItemType_Jam, 1>;

// One end of a portal.
class ItemTransmit final : public ItemOf<ItemType_Transmit> {
public:
    ItemTransmit(int32_t column, int32_t row, int32_t partnerColumn, int32_t partnerRow, ItemTransmitTypeEnum type);

    CoordinateInt partnerCell() const { return {PartnerColumn, PartnerRow}; }

    void addTransmitingItem(ItemBase* item) { transmitingItemList_.push_back(item); }
    void clearTransmitingItems() { transmitingItemList_.clear(); }
    const std::vector<ItemBase*>& getAllTransmitingItem() const { return transmitingItemList_; }

    ItemTransmitTypeEnum TransmitType;
    int32_t PartnerColumn;
    int32_t PartnerRow;

    // Drop model 1 only. The exit holds the real piece and its items, the entry their mirror copies.
    Pieces* TransmitingPieces = nullptr;
    bool IsTransmiting = false;

private:
    std::vector<ItemBase*> transmitingItemList_;
};

// One cell of a conveyor.
struct ItemTransBoard final : ItemOf<ItemType_TransBoard> {
    ItemTransBoard(int32_t column, int32_t row, DirectionTypeEnum direction, int32_t transColumn, int32_t transRow)
        : ItemOf({column, row}, 0), Direction(direction), TransColumn(transColumn), TransRow(transRow) {}

    DirectionTypeEnum Direction;
    // The cell that receives this one's contents.
    int32_t TransColumn;
    int32_t TransRow;

    // Filled by ItemControl.
    bool HadTransOver = false;
    CornerTypeEnum CornerType = Corner_None;
    bool TransLongDistance = false;
    ItemTransBoard* TargetTransBoard = nullptr;
};

// A spawner.
class ItemPiecesCreate final : public ItemOf<ItemType_PiecesCreate> {
public:
    static constexpr std::array TotalDropAvailableList{DropAvailable_Pieces,         DropAvailable_Collect,
                                                       DropAvailable_ObstaclePieces, DropAvailable_ChameleonPieces,
                                                       DropAvailable_Walnut,         DropAvailable_IceBox};

    ItemPiecesCreate(int32_t column, int32_t row) : ItemOf({column, row}, 0) {}

    static DropAvailableEnum transformElementTypeToDropAvailable(MyElement element);

    // The level is a sum of DropAvailableEnum bits: the kinds that this spawner may create.
    void setItemLevel(int32_t level);
    bool checkDropAvailable(DropAvailableEnum kind) const;

    // Whether the kind is allowed and the gap last requested for it has passed.
    bool checkCreateElementAvailaable(MyElement element) const;
    // The spawner must create gapCount other things before it may create this kind again.
    void requestCreateElement(MyElement element, int32_t gapCount);
    void increaseCreateEleCount(int32_t count) { hadCreateEleCount_ += count; }

private:
    struct Allowance {
        bool allowed = false;
        int32_t countAtRequest = 0;
        int32_t gap = 0;
    };

    // In the order of TotalDropAvailableList.
    std::array<Allowance, TotalDropAvailableList.size()> allowances_;
    int32_t hadCreateEleCount_ = 0;
};

}  // namespace MatchThree
