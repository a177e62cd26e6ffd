// The states of a turn and of the objects in it, and the causes of a hit.
// Level files, messages and scripts carry these numbers, so none may change.
#pragma once

#include <cstdint>

namespace MatchThree {

enum GameState : int32_t {
    GameState_None = 0,  // no level is running
    GameState_WaitSwap = 1,
    GameState_Matching = 2,
    GameState_DelayToNext = 3,   // a timed pause
    GameState_AllComplete = 4,   // the missions are met; the end sequence starts
    GameState_ClearingStep = 5,  // remaining moves turn into specials
    GameState_GameOver = 6,
};

// How far the removal of an object has come.
enum MatchState : int32_t {
    MatchState_None = 0,       // idle
    MatchState_Matching = 1,   // being removed; MatchProcessTime runs down
    MatchState_MatchOver = 2,  // removed; OverToDeleteTime runs down
};

// An item that survives a hit cannot be hit again for a moment.
enum MatchRecoverState : int32_t {
    MatchRecover_None = 0,
    MatchRecover_Ing = 1,
};

enum DropState : int32_t {
    DropState_None = 0,
    DropState_Dropping = 1,
};

// How a piece falls in drop model 1.
enum DropType : int32_t {
    DropType_None = 0,
    DropType_Vertical = 1,
    DropType_SlantLeft = 2,
    DropType_SlantRight = 3,
};

// The reservations that a cell counts.
enum ChessBoardStateEnum : int32_t {
    ChessBoardState_None = 0,
    ChessBoardState_ForbidFill = 1,   // nothing may move into the cell
    ChessBoardState_SingleMatch = 2,  // already the target of a single hit
};

// The shape of a match.
enum ChainType : int32_t {
    ChainType_None = 0,
    ChainType_Square = 1,
    ChainType_Horizontal = 2,
    ChainType_Vertical = 3,
    ChainType_T = 4,      // crossing or touching runs
    ChainType_TLine = 5,  // crossing runs, one of five or more
};

// What removed a piece or hit an item.
enum MatchTypeEnum : int32_t {
    MatchType_None = 0,
    MatchType_Normal = 1,
    MatchType_NormalRound = 2,  // a neighbouring piece was matched
    MatchType_EffectRound = 3,  // a neighbouring cell was hit by an effect
    MatchType_Horizontal = 4,
    MatchType_Vertical = 5,
    MatchType_Fish = 6,
    MatchType_FishRound = 7,
    MatchType_Bomb = 8,
    MatchType_Color = 9,
    MatchType_SwapEffect = 10,
    MatchType_BombWithBomb = 11,
    MatchType_ColorWithColor = 12,
    MatchType_Balloon = 13,
    MatchType_JellyCakeBomb = 14,
    MatchType_JellyBombBomb = 15,
    MatchType_MagicStone = 16,
    MatchType_MagicBox = 17,
    MatchType_StepToEffect = 18,  // a special fired by the end sequence
};

// What started a removal.
enum MatchWayEnum : int32_t {
    MatchWay_None = 0,
    MatchWay_Normal = 1,
    MatchWay_SwapEffect = 2,
    MatchWay_SwapEffectWithNormal = 3,
    MatchWay_DoubleClick = 4,
    MatchWay_Collection = 5,
    MatchWay_Auto = 6,
    MatchWay_HammerItem = 7,
    MatchWay_CrossMatchItem = 8,
    MatchWay_BombProp = 9,
    MatchWay_RandomMatchProp = 10,
};

// The combination that two swapped specials make.
enum EffectSwapEnum : int32_t {
    EffectSwap_None = 0,
    EffectSwap_LineWithLine = 1,
    EffectSwap_BombWithLine = 2,
    EffectSwap_BombWithBomb = 3,
    EffectSwap_FishWithLine = 4,
    EffectSwap_FishWithBomb = 5,
    EffectSwap_FishWithFish = 6,
    EffectSwap_ColorWithNormal = 7,
    EffectSwap_ColorWithHor = 8,
    EffectSwap_ColorWithVer = 9,
    EffectSwap_ColorWithBomb = 10,
    EffectSwap_ColorWithFish = 11,
    EffectSwap_ColorWithColor = 12,
};

// What a fish carries to its target.
enum FishMixType : int32_t {
    FishMix_None = 0,
    FishMix_FishFish = 1,
    FishMix_LineVertical = 2,
    FishMix_LineHorizontal = 3,
    FishMix_Bomb = 4,
};

// The kind of a timed effect.
enum DelayMatchTypeEnum : int32_t {
    DelayMatch_Single = 1,
    DelayMatch_Fish = 2,
    DelayMatch_FishRound = 3,
    DelayMatch_Vertical = 4,
    DelayMatch_Horizontal = 5,
    DelayMatch_Bomb = 6,
    DelayMatch_LineWithLine = 7,
    DelayMatch_BombWithLine = 8,
    DelayMatch_BombWithBomb = 9,
    DelayMatch_FishWithLine = 10,
    DelayMatch_FishWithFish = 11,
    DelayMatch_FishWithBomb = 12,
    DelayMatch_Color = 13,
    DelayMatch_ColorWithNormalEffect = 14,
    DelayMatch_ColorWithColor = 15,
    DelayMatch_JellyCakeBomb = 16,
    DelayMatch_JellyBombBomb = 17,
    DelayMatch_BalloonBomb = 18,
    DelayMatch_MagicStone = 19,
    DelayMatch_BombProp = 20,
    DelayMatch_RandomMatchProp = 21,
};

}  // namespace MatchThree
