// The kinds of things that stand on a board.
// Level files, messages and scripts carry these numbers, so none may change.
#pragma once

#include <cstdint>

namespace MatchThree {

// The colour or kind of a piece.
enum PiecesType : int32_t {
    PiecesType_None = 0,  // a colour bomb, or a special that lost its colour
    PiecesType_A = 1,
    PiecesType_B = 2,
    PiecesType_C = 3,
    PiecesType_D = 4,
    PiecesType_E = 5,
    PiecesType_F = 6,
    PiecesType_Color = 7,  // never assigned
    PiecesType_CollectA = 8,
    PiecesType_CollectB = 9,
    PiecesType_Liquorice = 10,
    PiecesType_Walnut = 11,
    PiecesType_Balloon = 12,  // matches like a colour
};

// The special that a piece carries.
enum PiecesEffectType : int32_t {
    PiecesEffect_None = 0,
    PiecesEffect_Fish = 1,
    PiecesEffect_Vertical = 2,
    PiecesEffect_Horizontal = 3,
    PiecesEffect_Bomb = 4,
    PiecesEffect_Color = 5,
    PiecesEffect_Chameleon = 6,
    PiecesEffect_Gift = 7,
};

// Everything that a level file, a record or a view can name.
enum MyElement : int32_t {
    Ele_None = -9999,  // what a plain, special or balloon piece answers
    Ele_Marshmallow_Net = -3,
    Ele_Transmit_In = -2,   // a portal's entry
    Ele_Transmit_Out = -1,  // a portal's exit
    Ele_Init = 0,           // before a constructor sets the real kind
    Ele_PiecesCreate = 1,   // a spawner
    Ele_Hole = 2,           // a cell without a tile
    Ele_Empty = 3,          // a cell that the initial fill leaves empty
    Ele_ColorA = 4,
    Ele_ColorB = 5,
    Ele_ColorC = 6,
    Ele_ColorD = 7,
    Ele_ColorE = 8,
    Ele_ColorF = 9,
    Ele_Horizontal = 10,
    Ele_Vectical = 11,
    Ele_Bomb = 12,
    Ele_Color = 13,
    Ele_Ice = 14,
    Ele_Snow = 15,
    Ele_Vine = 16,
    Ele_CollectA = 17,
    Ele_CollectB = 18,
    Ele_CollectOut = 19,
    Ele_Liquorice = 20,
    Ele_Chameleon = 21,
    Ele_Chocolate = 22,
    Ele_DoubleBox = 23,
    Ele_Fly = 24,
    Ele_Egg = 25,
    Ele_ChocMachine = 26,
    Ele_ColourStone = 27,
    Ele_BearBottomIce = 28,
    Ele_RandomBearPos = 29,
    Ele_TransBoard = 30,  // a conveyor cell
    Ele_WhiteChoc = 31,
    Ele_Gift = 32,
    Ele_JellyCake = 33,
    Ele_Jam = 34,
    Ele_MagicStone = 35,
    Ele_IceBrick = 36,
    Ele_MagicBox = 37,
    Ele_Marshmallow_Lump = 38,
    Ele_PoppingCandy = 39,
    Ele_Honey = 40,
    Ele_BearInHoney = 41,
    Ele_BlackCandy = 42,
    Ele_HardStone = 43,
    Ele_RocketShell = 44,
    Ele_RoadLine = 45,   // a tile's direction of gravity
    Ele_RoadFinal = 46,  // ends a gravity line
    Ele_Fish = 47,
    Ele_Waltnut = 48,
    Ele_Fence = 49,
    Ele_Lamp = 50,
    Ele_FruitDish = 51,
    Ele_Mushroom = 52,
    Ele_IceBox = 53,
    Ele_JellyBomb = 54,
    Ele_Balloon = 55,
};

// The class of an item.
enum ItemTypeEnum : int32_t {
    ItemType_None = 0,
    ItemType_IceCake = 1,
    ItemType_Snow = 2,
    ItemType_Vine = 3,
    ItemType_Transmit = 4,
    ItemType_PiecesCreate = 5,
    ItemType_CollectionHole = 6,
    ItemType_RoadFinal = 7,
    ItemType_Chocolate = 8,
    ItemType_DoubleBox = 9,
    ItemType_Fly = 10,
    ItemType_Egg = 11,
    ItemType_ChocMachine = 12,
    ItemType_ColourStone = 13,
    ItemType_BearBottomIce = 14,
    ItemType_TransBoard = 15,
    ItemType_WhiteChoc = 16,
    ItemType_JellyCake = 17,
    ItemType_Jam = 18,
    ItemType_MagicStone = 19,
    ItemType_MagicBox = 20,
    ItemType_IceBrick = 21,
    ItemType_Marshmallow_Lump = 22,
    ItemType_Marshmallow_Net = 23,
    ItemType_PoppingCandy = 24,
    ItemType_Honey = 25,
    ItemType_BearInHoney = 26,
    ItemType_BlackCandy = 27,
    ItemType_HardStone = 28,
    ItemType_RocketShell = 29,
    ItemType_Fence = 30,
    ItemType_Lamp = 31,
    ItemType_FruitDish = 32,
    ItemType_Mushroom = 33,
    ItemType_IceBox = 34,
    ItemType_JellyBomb = 35,
};

// An item's layer in its cell.
enum OrderTypeEnum : int32_t {
    OrderType_None = 0,    // no layer: spawners, portals, fences, markers
    OrderType_Bottom = 1,  // under the piece
    OrderType_Pieces = 2,  // in place of the piece
    OrderType_Top = 3,     // over the piece
};

enum BlockTypeEnum : int32_t {
    Block_None = 0,
    Block_Pieces = 1,
    Block_Item = 2,
};

}  // namespace MatchThree
