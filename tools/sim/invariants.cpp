/*
 * Looks over a board at rest and answers with the first rule that is broken. AfterTurn starts with
 * the cells, their items and pieces, goes on to the live pieces and the locks of the whole board,
 * then asks the matcher what can be played, and ends with the moves and the score. The inner
 * checks return string literals, and CheckBoard puts the cell in front.
 */
#include "tools/sim/invariants.h"

#include <utility>

#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "engine/turn/match/match_control.h"

using namespace MatchThree;

namespace sim {
namespace {

// Each of these answers the fault, or null.

const char* CheckPiece(const MatchDataPool& pool, const Pieces& piece, CoordinateInt cell) {
    if (piece.cell() != cell) return "the piece belongs to another cell";
    // The pool must hold this very object under the id; finding nothing, or another piece, means
    // that the grid points at a stale one.
    if (pool.getPiecesWithID(piece.ObjUUID()) != &piece) return "the piece has been deleted";
    if (!piece.isMatchStateNone() || !piece.isMatchRecoverStateNone()) return "the piece is still being matched";
    if (!piece.isDropStateNone()) return "the piece is still falling";
    if (piece.BeInSwapping || piece.BeInCombining) return "the piece is still swapping or combining";
    if (!piece.locksAreBalanced() || piece.isBeMatchLocked()) return "a lock of the piece is not back at 0";
    if (!piece.NormalMatchEnable) return "the piece is still barred from matching";
    return nullptr;
}

const char* CheckCell(const MatchDataPool& pool, CoordinateInt cell) {
    for (const ChessBoardStateEnum state : {ChessBoardState_ForbidFill, ChessBoardState_SingleMatch}) {
        if (pool.stateCountAt(cell.column, cell.row, state) != 0) return "a counter of the cell is not back at 0";
    }
    for (const ItemBase* item : pool.itemsAt(cell).layers()) {
        if (item && item->cell() != cell) return "an item belongs to another cell";
        if (item && item->isBeMatchLocked()) return "an item is still locked";
    }
    // An empty cell is no fault.
    const Pieces* piece = pool.piecesAt(cell);
    return piece ? CheckPiece(pool, *piece, cell) : nullptr;
}

std::string CheckBoard(const MatchDataPool& pool) {
    for (int column = 0; column < pool._chessBoard.columns(); ++column) {
        for (int row = 0; row < pool._chessBoard.rows(); ++row) {
            if (const char* fault = CheckCell(pool, {column, row})) return toString({column, row}) + ": " + fault;
        }
    }
    // The other direction: the loop above goes from the grid to the pool, this one from the pool
    // to the grid. It finds a live piece whose cell is empty or holds another, which the grid
    // alone cannot show.
    for (const auto& [id, piece] : pool.piecesNumberCache) {
        if (pool.piecesAt(piece->cell()) != piece) return toString(piece->cell()) + ": a live piece is not in the grid";
    }
    if (pool.isGlobalDropLocked() || pool.isGlobalSwapLocked()) return "the whole board is still locked";
    for (const auto& [colour, aimedAt] : pool.normalPiecesTypeColorAim) {
        if (aimedAt) return "colour " + std::to_string(colour) + " is still aimed at";
    }
    return {};
}

}  // namespace

// Moves used and left are kept as one sum, since a move only shifts 1 from one to the other: 0 and
// 20 become 1 and 19.
InvariantCheck::InvariantCheck(const GameDirector& director)
    : director_(director),
      totalMoves_(director.getMoveStep() + director.getRemainStep()),
      score_(director.getCurrentScore()) {}

std::string InvariantCheck::AfterTurn() {
    if (std::string fault = CheckBoard(director_.level()); !fault.empty()) return fault;
    const MatchControl& matches = director_.getMatchControl();
    // A board at rest has no match waiting to be cleared, yet at least one swap that would make
    // one.
    if (matches.isExistCouldMatchs()) return "a match is ready";
    if (!matches.isExistCouldSwaps()) return "there is no move";
    return CheckCounters();
}

std::string InvariantCheck::CheckCounters() {
    if (director_.getMoveStep() + director_.getRemainStep() != totalMoves_) return "moves used and left do not add up";
    const int score = director_.getCurrentScore();
    // The exchange stores the new score even when it reports a fault, so each turn is compared
    // with the one before. After 500, a score of 450 is a fault, but another 450 after that is
    // not; an equal score passes.
    if (score < std::exchange(score_, score)) return "the score has fallen";
    return {};
}

}  // namespace sim
