// The options and states of particular items.
// Level files, messages and scripts carry these numbers, so none may change.
#pragma once

#include <cstdint>

namespace MatchThree {

// The two ends of a portal.
enum ItemTransmitTypeEnum : int32_t {
    TransmitType_In = 1,
    TransmitType_Out = 2,
};

// What a spawner may create. A spawner's level is a sum of these bits.
enum DropAvailableEnum : int32_t {
    DropAvailable_None = 0,
    DropAvailable_Pieces = 1,
    DropAvailable_Collect = 2,
    DropAvailable_ObstaclePieces = 4,  // liquorice
    DropAvailable_ChameleonPieces = 8,
    DropAvailable_Walnut = 16,
    DropAvailable_IceBox = 32,
};

// A quarter of a 2x2 object.
enum SquareCornerTypeEnum : int32_t {
    SquareCorner_None = 0,
    SquareCorner_LeftTop = 1,  // the owner, at the object's own cell
    SquareCorner_RightTop = 2,
    SquareCorner_RightBottom = 3,
    SquareCorner_LeftBottom = 4,
};

enum DirectionTypeEnum : int32_t {
    Direction_None = 0,
    Direction_Top = 1,
    Direction_Right = 2,
    Direction_Down = 3,
    Direction_Left = 4,
};

// How a rocket shell lies.
enum PlaceTypeEnum : int32_t {
    Place_None = 0,
    Place_Horizontal = 1,
    Place_Vertical = 2,
};

// Where a conveyor turns: the side it comes from, then the side it leaves by.
enum CornerTypeEnum : int32_t {
    Corner_None = 0,
    Corner_Down_Right = 1,
    Corner_Left_Down = 2,
    Corner_Top_Left = 3,
    Corner_Right_Top = 4,
    Corner_Right_Down = 5,
    Corner_Down_Left = 6,
    Corner_Left_Top = 7,
    Corner_Top_Right = 8,
};

// Magic box.
enum EleMBState : int32_t {
    MB_State_None = 0,
    MB_State_Normal = 1,
    MB_State_WaitStrike = 2,
    MB_State_Recovering = 3,
};

// Popping candy.
enum ElePCState : int32_t {
    PC_State_None = 0,
    PC_State_Normal = 1,
    PC_State_Recovering = 2,
};

// Rocket shell.
enum EleRSState : int32_t {
    RS_State_None = 0,
    RS_State_Normal = 1,
    RS_State_WaitLaunch = 2,
    Rs_State_Recovering = 3,
};

enum EleEggState : int32_t {
    Egg_State_Normal = 0,
    Egg_State_Wait = 1,
};

}  // namespace MatchThree
