#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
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

// A change at a cell left of or below the board is only counted, one far beyond it counts as the whole board, and one
// past the grid but short of that is noted, though the grid can no longer answer for it.
TEST_F(Changes, ANoteAtACellIsTakenByWhereTheCellLies) {
    enum Where { kOff, kWhole, kBeyondGrid, kInGrid };
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kGrid = BoardChanges::kGridSide;
    const struct {
        int32_t column, row;
        Where where;
    } cases[] = {
        {0, 0, kInGrid},
        {kGrid - 1, kGrid - 1, kInGrid},
        {kGrid - 1, 0, kInGrid},
        {0, kGrid - 1, kInGrid},
        {kGrid, 0, kBeyondGrid},
        {0, kGrid, kBeyondGrid},
        {kGrid, kGrid, kBeyondGrid},
        {65535, 65535, kBeyondGrid},
        {65536, 0, kWhole},
        {0, 65536, kWhole},
        {kMax, 0, kWhole},
        {0, kMax, kWhole},
        {-1, 0, kOff},
        {0, -1, kOff},
        {-1, -1, kOff},
        {kMin, 0, kOff},
        {0, kMin, kOff},
        {-1, 70000, kOff},
        {70000, -1, kOff},
        {kMin, kMax, kOff},
    };
    for (const auto& c : cases) {
        const uint64_t since = BoardChanges::count();
        BoardChanges::noteAt(c.column, c.row);
        const std::string cell = std::to_string(c.column) + ", " + std::to_string(c.row);
        EXPECT_EQ(BoardChanges::count(), since + 1) << cell;
        EXPECT_EQ(BoardChanges::wholeCount() > since, c.where == kWhole) << cell;
        EXPECT_EQ(BoardChanges::cellsAnswerSince(since), c.where == kOff || c.where == kInGrid) << cell;
        if (c.where == kInGrid) {
            EXPECT_EQ(BoardChanges::lastChangeAt(c.column, c.row), since + 1) << cell;
        }
        std::optional<Cells> logged = Cells{{c.column, c.row}};
        if (c.where == kOff) logged = Cells{};
        if (c.where == kWhole) logged = std::nullopt;
        EXPECT_EQ(NotedSince(since), logged) << cell;
    }
}

// A run of changes at one cell keeps one entry, however long; a change at another cell, or with column and row
// swapped, starts a new one, and one off the board none.
TEST_F(Changes, ARunAtOneCellKeepsOneEntry) {
    const auto entriesAfter = [](std::initializer_list<std::pair<int32_t, int32_t>> cells) {
        const uint64_t since = BoardChanges::count();
        for (const auto& [column, row] : cells) BoardChanges::noteAt(column, row);
        int entries = 0;
        EXPECT_TRUE(BoardChanges::forEachCellSince(since, [&](int, int) { ++entries; }));
        return entries;
    };
    EXPECT_EQ(entriesAfter({{3, 5}, {3, 5}, {3, 5}}), 1);
    EXPECT_EQ(entriesAfter({{3, 5}, {5, 3}}), 2);
    EXPECT_EQ(entriesAfter({{3, 5}, {3, 6}, {3, 5}}), 3);
    EXPECT_EQ(entriesAfter({{3, 5}, {-1, 5}, {3, -1}, {3, 5}}), 1);
    EXPECT_EQ(entriesAfter({{1, 0}, {0, 256}, {256, 0}, {0, 1}}), 4);
    EXPECT_EQ(entriesAfter({{100, 7}, {100, 7}}), 1);

    const uint64_t since = BoardChanges::count();
    for (int i = 0; i < 5000; ++i) BoardChanges::noteAt(4, 4);
    EXPECT_EQ(NotedSince(since), (Cells{{4, 4}})) << "the run outlasts the log's length";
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
