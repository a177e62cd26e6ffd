#include <optional>
#include <set>
#include <utility>

#include "engine/board/support/board_changes.h"
#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Changes = BareBoard;
using Cells = std::set<std::pair<int, int>>;

// The cells noted since the count stood at `since`, or nothing when the whole board must be looked at again.
std::optional<Cells> NotedSince(uint64_t since) {
    Cells cells;
    if (!BoardChanges::forEachCellSince(since, [&](int column, int row) { cells.emplace(column, row); })) {
        return std::nullopt;
    }
    return cells;
}

TEST_F(Changes, APieceNotesItsCellsAndAnItemTheWholeBoard) {
    Pieces* a = pool.createPiecesAtColumnRow(1, 1, PiecesType_A);
    Pieces* b = pool.createPiecesAtColumnRow(2, 1, PiecesType_B);
    Pieces* c = pool.createPiecesAtColumnRow(5, 5, PiecesType_C);

    uint64_t since = BoardChanges::count();
    a->DropState = DropState_Dropping;
    c->PiecesType = PiecesType_C;
    EXPECT_EQ(NotedSince(since), (Cells{{1, 1}})) << "the same value changes nothing";

    since = BoardChanges::count();
    pool.performSwap(a, b);
    EXPECT_EQ(NotedSince(since), (Cells{{1, 1}, {2, 1}}));

    since = BoardChanges::count();
    pool.deletePieces(c);
    pool.addPiecesAtColumnRow(a, 4, 3);
    EXPECT_EQ(NotedSince(since), (Cells{{5, 5}, {2, 1}, {4, 3}})) << "a moved piece notes where it was";

    since = BoardChanges::count();
    Put({3, 3}, Ele_Snow);
    EXPECT_EQ(NotedSince(since), std::nullopt);
    EXPECT_EQ(NotedSince(BoardChanges::count()), Cells{});
}

TEST_F(Changes, ChangesNoLongerHeldCountAsTheWholeBoard) {
    Pieces* a = pool.createPiecesAtColumnRow(0, 0, PiecesType_A);
    Pieces* b = pool.createPiecesAtColumnRow(8, 8, PiecesType_B);
    const uint64_t since = BoardChanges::count();
    const auto changeInTurn = [&](int changes) {
        for (int i = 0; i < changes; ++i) {
            Pieces* piece = i % 2 == 0 ? a : b;
            piece->BeInSwapping = !piece->BeInSwapping;
        }
    };
    changeInTurn(100);
    EXPECT_EQ(NotedSince(since), (Cells{{0, 0}, {8, 8}}));
    changeInTurn(5000);
    EXPECT_EQ(NotedSince(since), std::nullopt);
    const uint64_t later = BoardChanges::count();
    changeInTurn(1);
    EXPECT_EQ(NotedSince(later), (Cells{{0, 0}}));
}

// The frame passes over the combining timers while no piece is counted as combining, so a piece that combines
// uncounted would never finish.
TEST_F(Changes, CombiningPiecesAreCountedUntilTheyStopOrAreRenewed) {
    const int64_t before = Pieces::CombiningFlag::combining();
    Pieces* a = pool.createPiecesAtColumnRow(1, 1, PiecesType_A);
    Pieces* b = pool.createPiecesAtColumnRow(2, 1, PiecesType_B);
    const uint64_t since = BoardChanges::count();
    a->BeInCombining = true;
    a->BeInCombining = true;
    b->piecesIntoCombining();
    EXPECT_EQ(Pieces::CombiningFlag::combining(), before + 2) << "setting it again counts nothing";
    EXPECT_EQ(NotedSince(since), (Cells{{1, 1}, {2, 1}})) << "it is a change at the piece's cell as before";

    b->BeInCombining = false;
    EXPECT_EQ(Pieces::CombiningFlag::combining(), before + 1);
    a->renew();
    EXPECT_FALSE(a->BeInCombining);
    EXPECT_EQ(Pieces::CombiningFlag::combining(), before) << "a renewed piece starts afresh";
}

}  // namespace
}  // namespace MatchThree
