// Obstacles that follow the common hit rule: each hit takes a level, and the last one removes them.
#pragma once

#include "engine/board/items/item_base.h"

namespace MatchThree {

class Pieces;

// Chocolate and marshmallow.
struct GrowingItem : ItemBase {
    using ItemBase::ItemBase;

    // In its grow or spread step.
    bool IsGrowing = false;
};

// A fly or an ice box: it sits on a piece and travels with it, through portals too.
struct AttachedItem : ItemBase {
    using ItemBase::ItemBase;

    bool isAttachPieces() const final { return true; }

    Pieces* AttachPieces = nullptr;
};

// Each of these is made from its level.
using ItemIceCake = ItemOf<ItemType_IceCake>;
using ItemSnowCake = ItemOf<ItemType_Snow>;
using ItemVine = ItemOf<ItemType_Vine>;
using ItemIceBrick = ItemOf<ItemType_IceBrick>;
using ItemHoney = ItemOf<ItemType_Honey>;
using ItemBearInHoney = ItemOf<ItemType_BearInHoney>;
using ItemHardStone = ItemOf<ItemType_HardStone>;
using ItemChocolate = ItemOf<ItemType_Chocolate, GrowingItem>;
using ItemWhiteChoc = ItemOf<ItemType_WhiteChoc, GrowingItem>;
using ItemMarshmallowLump = ItemOf<ItemType_Marshmallow_Lump, GrowingItem>;
using ItemMarshmallowNet = ItemOf<ItemType_Marshmallow_Net, GrowingItem>;
using ItemIceBox = ItemOf<ItemType_IceBox, AttachedItem>;

struct ItemColourStone final : ItemOf<ItemType_ColourStone> {
    ItemColourStone(int32_t level, PiecesType colour) : ItemOf(level), MatchPiecesType(colour) {}

    // Only a neighbouring match of this colour hits the stone.
    PiecesType MatchPiecesType;
};

// Stands on one side of its cell. The boundary between two cells may be held by either of them.
struct ItemFence final : ItemOf<ItemType_Fence> {
    ItemFence(int32_t column, int32_t row, int32_t level, CoordinateInt side)
        : ItemOf({column, row}, level), DirectionType(side) {}

    CoordinateInt DirectionType;
};

}  // namespace MatchThree
