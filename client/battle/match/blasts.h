// What the shows of specials and of their combinations share.
#pragma once

#include <vector>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/match/piece_removal.h"
#include "engine/board/blocks/pieces.h"

void FlashCells(const std::vector<MatchThree::CoordinateInt>& cells);
// `range` is in world units.
void ShakeAt(MatchThree::CoordinateInt cell, float range);

// Where the piece's node is in the world, or else where the piece is.
tf::Vec3 ShownPosition(const MatchThree::Pieces& piece);

// Replaces the colour bomb of either kind of message with the ball that shoots at its targets.
template <class Msg>
void ShowColorBall(const Msg& msg) {
    const tf::Vec3 position = ShownPosition(*msg.colorPieces);
    piecesMatchCommonAnimate(*msg.colorPieces);
    FrameAniManager::getInstance().Play(position, FrameType::quanxiao_qizi, msg);
    PlaySound(BattleSound::allclear);
}
