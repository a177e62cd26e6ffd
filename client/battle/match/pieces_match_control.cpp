/*
 * Routes the engine's match messages to the code that shows them. Specials that can earn coins go
 * through the Show methods, which ask CoinStep before drawing, so they must be let in even while
 * the fast-forward drops nearly everything else. Msg_AllComplete opens the bonus: specials that go
 * off before it are shown but earn nothing, and gameOver closes it again.
 */
#include "client/battle/match/pieces_match_control.h"

#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/match/blasts.h"
#include "client/battle/match/chains.h"
#include "client/battle/match/combinations.h"
#include "client/battle/match/piece_removal.h"
#include "client/battle/stage/board_places.h"
#include "engine/board/messages.h"

using namespace MatchThree;

namespace {

// Names the types whose handlers call CoinStep. The dispatch limit in set_is_skip_balance lists
// the same five, so a new special that earns coins has to be added in both places, or the
// fast-forward loses its coins.
bool EarnsCoins(MsgDispatchType type) {
    return type == Msg_HorizontalMatch || type == Msg_VerticalMatch || type == Msg_BombMatch ||
           type == Msg_ColorMatch || type == Msg_FishStartFly;
}

}  // namespace

void PiecesMatchControl::receiveMsg(MsgDispatchType type, const MsgBase& msg) {
    // The fast-forward shows nothing, and only the coins go on.
    if (is_skip_balance_ && !EarnsCoins(type) && type != Msg_LineMatchBroken) return;
    switch (type) {
        case Msg_NormalMatchChain: return ShowChains(*msg.as<MsgPiecesNormalMatch>().normalMatchList);
        case Msg_PiecesMatch: return piecesMatchCommonAnimate(*msg.as<MsgPiecesMatch>().matchedPieces);
        case Msg_FishStartFly: return ShowFishLaunch(msg.as<MsgFishStartFly>());
        case Msg_HorizontalMatch: {
            const auto& line = msg.as<MsgHorizontalMatch>();
            // The ids go in the order left, right here and top, bottom below; ShowLine hands them
            // on unchanged with the beams.
            return ShowLine({line.centerColumn, line.centerRow}, true, line.left_id, line.right_id);
        }
        case Msg_VerticalMatch: {
            const auto& line = msg.as<MsgVerticalMatch>();
            return ShowLine({line.centerColumn, line.centerRow}, false, line.top_id, line.bottom_id);
        }
        case Msg_LineMatchBroken: {
            const auto& broken = msg.as<MsgLineMatchBroken>();
            // The fast-forward draws no beams, but one drawn before it still stops where its line does.
            FrameAniManager& beams = FrameAniManager::getInstance();
            if (is_skip_balance_ && !beams.HasBreakEffect(broken.matchId)) return;
            return beams.BrokenBreakEffect(broken.matchId, CellCenter(broken.column, broken.row));
        }
        case Msg_BombMatch: return ShowBomb(msg.as<MsgBombMatch>());
        case Msg_BombPropMatch: return FlashCells(msg.as<MsgBombPropMatch>().bombPropMatchPosList);
        case Msg_ColorMatch: return ShowColorBomb(msg.as<MsgColorMatch>());
        case Msg_ColorMatchInProcess:
            return ParticleManager::getInstance().PlayQiziSelectedByColorEffect(msg.as<MsgColorMatchInProcess>());
        case Msg_ColorMatchEnd:
            for (const uint64_t id : msg.as<MsgColorMatchEnd>().targetPiecesIDList) {
                ParticleManager::getInstance().DestroyEffectSelectedByColorEffcet(id);
            }
            return;
        case Msg_AllComplete: return BeginBonus();
        default: return ShowCombination(msg);
    }
}

// Neither part is ever 0, so the jolt is always diagonal. Column 2, row 7 gives {1, -1}, right and
// down; the middle cell, 4 and 4, falls on the lower side of both tests and gives {-1, -1}.
CoordinateInt PiecesMatchControl::GetPieceCoordinateInChessBoard(int column, int row) {
    constexpr int kMiddle = 4;
    // Crosswise on purpose: the row decides left or right, and the column down or up.
    return {row > kMiddle ? 1 : -1, column > kMiddle ? 1 : -1};
}
