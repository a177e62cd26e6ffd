// Draws the board's floor: an outline that follows its tiles, a checkerboard, and masks where there is no tile.
#pragma once

#include <functional>

#include "client/battle/stage/battle_controls.h"
#include "engine/board/geometry.h"
#include "platform/scene/node.h"

// Which of the four cells around the lower left corner of `cell` are filled: 1 for the upper left one, 2 upper right,
// 4 lower left and 8 lower right. Outlines have a sprite for each sum.
int CornerCode(MatchThree::CoordinateInt cell, const std::function<bool(MatchThree::CoordinateInt)>& isFilled);

class TileManager final : public BattleControl<TileManager> {
public:
    static constexpr bool kListens = false;

    // Once in a battle.
    void DrawTile();
    void gameExit() override;

private:
    void DrawCell(MatchThree::CoordinateInt cell);

    tf::Handle<tf::Node> mRootObject_Tile_;
};
