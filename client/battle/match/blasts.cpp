/*
 * Small helpers that turn board cells and pieces into flashes, shakes and world positions for the
 * shows of specials.
 */
#include "client/battle/match/blasts.h"

#include "client/battle/effects/chess_board_shake.h"
#include "client/battle/effects/chess_white_board_manager.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"

using namespace MatchThree;

void FlashCells(const std::vector<CoordinateInt>& cells) {
    for (const CoordinateInt cell : cells) {
        ChessWhiteBoardManager::getInstance().PlayStartColumnRow(cell.column, cell.row, /*isFishTarget=*/false);
    }
}

void ShakeAt(CoordinateInt cell, float range) {
    // A scene without a shake object gets no shake, and the caller need not check.
    if (ChessBoardShake* shake = ChessBoardShake::OfScene()) {
        shake->StartPieceShake(PiecesMatchControl::GetPieceCoordinateInChessBoard(cell.column, cell.row), range);
    }
}

tf::Vec3 ShownPosition(const Pieces& piece) {
    const tf::Node* node = NodeOf(&piece);
    // CurrentPos stands in when the piece has no node.
    return node ? node->Position() : ToPosition(piece.CurrentPos);
}
