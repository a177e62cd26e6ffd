/*
 * Keeps one constant row for each kind of item and hands it out by type, so that ItemBase can set
 * its fields and answer most questions without a subclass. A row joins an element and a layer with
 * flag bits and with pointers to the score and the two times in MatchConfig. Because the rows hold
 * addresses and not values, the table is fixed at compile time while each time is read through its
 * pointer whenever it is asked for. The score is different: an item copies it once, in its
 * constructor. ItemBase takes a null pointer as 0, so a row without a recovery time means no
 * recovery.
 */
#include "engine/board/items/item_traits.h"

#include <algorithm>
#include <array>

#include "engine/board/config/match_config.h"

namespace MatchThree {

namespace {

using Config = MatchConfig;
using enum ItemTraits::Flag;

// Stands in a piece's place and is hit by effects and by matches next to it.
constexpr uint32_t kFixedBlocker = kOccupies | kHitByEffect | kHitByNearMatch | kStopsJam;
// Adds only the conveyor to the fixed blocker; the rows that use kFixedBlocker directly, such as
// the jelly cake and the fruit dish, stay without that flag. A change here also reaches kCover,
// and through it the ice brick and the honey. Hits from a neighbouring effect are not part of the
// mask, so rows that want them, such as chocolate and the mushroom, add kHitByNearEffect
// themselves.
constexpr uint32_t kBlocker = kFixedBlocker | kRidesConveyor;
// Holds a piece in place but lets it match.
constexpr uint32_t kBinding = kRidesConveyor | kBansDrop | kBansSwap | kHitByEffect | kFishTarget;
// Shuts a piece in.
constexpr uint32_t kCover = kBlocker | kBinding | kBansMatch | kCovers;

// Type, element, layer, flags, score, removal time, recovery time. Answers that depend on an item's state (the fly's,
// the mushroom's, the jellies') are overrides in its class.
constexpr auto kTraits = std::to_array<ItemTraits>({
    {ItemType_None, Ele_Init},
    {ItemType_IceCake, Ele_Ice, OrderType_Bottom, kRidesConveyor | kHitByEffect, &Config::Cof_Score_ItemIceCake,
     nullptr, &Config::Cof_MatchTime_ItemIceCake},
    {ItemType_Snow, Ele_Snow, OrderType_Pieces, kBlocker | kFishTarget, &Config::Cof_Score_ItemSnowCake,
     &Config::Cof_MatchTime_ItemSnowCake, &Config::Cof_MatchTime_ItemSnowCake},
    {ItemType_Vine, Ele_Vine, OrderType_Top, kBinding, &Config::Cof_Score_ItemVine, &Config::Cof_MatchTime_ItemVine},
    {ItemType_Transmit, Ele_Transmit_In},
    {ItemType_PiecesCreate, Ele_PiecesCreate},
    {ItemType_CollectionHole, Ele_CollectOut},
    {ItemType_RoadFinal, Ele_RoadFinal},
    {ItemType_Chocolate, Ele_Chocolate, OrderType_Pieces, kBlocker | kHitByNearEffect | kFishTarget,
     &Config::Cof_Score_ItemChocolate, &Config::Cof_MatchTime_ItemChocolate, &Config::Cof_MatchTime_ItemChocolate},
    {ItemType_DoubleBox, Ele_DoubleBox},
    {ItemType_Fly, Ele_Fly, OrderType_Top, kBansMatch | kRidesConveyor | kBansSwap | kHitByEffect | kStopsJam,
     &Config::Cof_Score_ItemFly, &Config::Cof_MatchTime_ItemFly},
    {ItemType_Egg, Ele_Egg, OrderType_Pieces, kBlocker, &Config::Cof_Score_ItemEgg, nullptr,
     &Config::Cof_MatchRecoverTime_Egg},
    {ItemType_ChocMachine, Ele_ChocMachine, OrderType_Pieces, kOccupies | kRidesConveyor | kStopsJam},
    {ItemType_ColourStone, Ele_ColourStone, OrderType_Pieces, kBlocker | kFishTarget,
     &Config::Cof_Score_ItemColourStone, &Config::Cof_MatchTime_ItemColourStone,
     &Config::Cof_MatchTime_ItemColourStone},
    {ItemType_BearBottomIce, Ele_BearBottomIce, OrderType_None, 0, &Config::Cof_Score_ItemBearBottomIce},
    {ItemType_TransBoard, Ele_TransBoard},
    {ItemType_WhiteChoc, Ele_WhiteChoc, OrderType_Pieces, kBlocker | kHitByNearEffect | kFishTarget,
     &Config::Cof_Score_ItemChocolate, &Config::Cof_MatchTime_ItemChocolate, &Config::Cof_MatchTime_ItemChocolate},
    {ItemType_JellyCake, Ele_JellyCake, OrderType_Pieces, kFixedBlocker, &Config::Cof_Score_ItemJellyCake, nullptr,
     &Config::Cof_MatchRecoverTime_JellyCake},
    {ItemType_Jam, Ele_Jam},
    {ItemType_MagicStone, Ele_MagicStone, OrderType_Pieces, kBlocker, nullptr, nullptr,
     &Config::Cof_MatchRecoverTime_MagicStone},
    {ItemType_MagicBox, Ele_MagicBox, OrderType_Pieces, kBlocker, &Config::Cof_Score_ItemMagicBox, nullptr,
     &Config::Cof_MatchRecoverTime_MagicBox},
    {ItemType_IceBrick, Ele_IceBrick, OrderType_Top, kCover, &Config::Cof_Score_ItemIceBrick, nullptr,
     &Config::Cof_MatchTime_ItemIceBrick},
    {ItemType_Marshmallow_Lump, Ele_Marshmallow_Lump, OrderType_Bottom, kRidesConveyor | kHitByEffect | kFishTarget,
     &Config::Cof_Score_ItemMarshmallow, nullptr, &Config::Cof_MatchTime_ItemMarshmallow_Lump},
    {ItemType_Marshmallow_Net, Ele_Marshmallow_Net, OrderType_Top, kBinding, &Config::Cof_Score_ItemMarshmallow,
     &Config::Cof_MatchTime_ItemMarshmallow_Net},
    {ItemType_PoppingCandy, Ele_PoppingCandy, OrderType_Pieces, kBlocker, nullptr, nullptr,
     &Config::Cof_MatchRecoverTime_PoppingCandy},
    {ItemType_Honey, Ele_Honey, OrderType_Top, kCover | kHitByNearEffect, nullptr, nullptr,
     &Config::Cof_MatchTime_ItemHoney},
    {ItemType_BearInHoney, Ele_BearInHoney, OrderType_Pieces, kOccupies | kRidesConveyor,
     &Config::Cof_Score_BearInHoney},
    {ItemType_BlackCandy, Ele_BlackCandy, OrderType_Pieces, kFixedBlocker | kFishTarget, nullptr,
     &Config::Cof_MatchTime_ItemBlackCandy, &Config::Cof_MatchTime_ItemBlackCandy},
    {ItemType_HardStone, Ele_HardStone, OrderType_Pieces,
     kOccupies | kRidesConveyor | kHitByEffect | kStopsJam | kFishTarget, &Config::Cof_Score_ItemHardStone,
     &Config::Cof_MatchTime_ItemHardStone, &Config::Cof_MatchTime_ItemHardStone},
    {ItemType_RocketShell, Ele_RocketShell, OrderType_Pieces, kBlocker, nullptr, nullptr,
     &Config::Cof_MatchRecoverTime_RocketShell},
    {ItemType_Fence, Ele_Fence, OrderType_None, 0, nullptr, &Config::Cof_MatchTime_ItemFence},
    {ItemType_Lamp, Ele_Lamp, OrderType_Pieces, kBlocker | kFishTarget, &Config::Cof_Score_ItemLamp,
     &Config::Cof_MatchTime_ItemLamp, &Config::Cof_MatchTime_ItemLamp},
    {ItemType_FruitDish, Ele_FruitDish, OrderType_Pieces, kFixedBlocker | kHitByNearEffect, nullptr,
     &Config::Cof_MatchTime_ItemFruitDish, &Config::Cof_MatchRecoverTime_FruitDish},
    {ItemType_Mushroom, Ele_Mushroom, OrderType_Pieces, kBlocker | kHitByNearEffect, nullptr,
     &Config::Cof_MatchTime_ItemMushroom, &Config::Cof_MatchTime_ItemMushroom},
    {ItemType_IceBox, Ele_IceBox, OrderType_Top, kRidesConveyor | kBansSwap | kHitByEffect | kStopsJam | kFishTarget,
     &Config::Cof_Score_ItemIceBox, &Config::Cof_MatchTime_ItemIceBox},
    {ItemType_JellyBomb, Ele_JellyBomb, OrderType_Pieces, kFixedBlocker, nullptr, nullptr,
     &Config::Cof_MatchRecoverTime_JellyBomb},
});

// of() uses the type as an index, so a row in the wrong place would silently give one item the
// traits of another. The check compares each row's address with that of the row its type selects:
// the snow row is third, so ItemType_Snow must be 2. Leaving out a row in the middle shifts the
// later ones and stops the build. A kind appended to the enumeration without a row does not, so
// add both together.
static_assert(std::all_of(kTraits.begin(), kTraits.end(),
                          [](const ItemTraits& row) { return &row == &kTraits[row.type]; }),
              "the rows must be in the order of ItemTypeEnum");

}  // namespace

// The reference points into a constant with static storage, so ItemBase can keep it for the item's
// whole life. ItemType_None has a row too, with no flags, score or times, which is what a default
// ItemBase gets.
const ItemTraits& ItemTraits::of(ItemTypeEnum type) {
    // at() checks the index and throws std::out_of_range for a number beyond the last row, where
    // operator[] would read past the table.
    return kTraits.at(type);
}

}  // namespace MatchThree
