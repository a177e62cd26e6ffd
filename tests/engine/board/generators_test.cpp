/*
 * Pins down the numbers that the pool's random functions give for a fixed seed, and how many draws
 * each function uses up. One draw too many or too few shifts every later result, so the count
 * matters as much as the answer. Each test that compares exact sequences therefore sets the seed
 * right before it draws.
 */
#include <algorithm>
#include <climits>

#include "tests/engine/board/bare_board.h"

namespace MatchThree {
namespace {

using namespace testing_support;
using Generators = BareBoard;

TEST_F(Generators, GiveTheKnownSequenceWhateverTheSeedsHighHalf) {
    // The two seeds have the same low 32 bits and differ only above them, so they must give the
    // same dice.
    for (const uint64_t seed : {0ull, 1ull << 32}) {
        pool.setChessBoardSeed(seed);
        std::vector<int> dice;
        for (int i = 0; i < 5; ++i) {
            dice.push_back(pool.RandomInt(1, 6));
            pool.Random_Ai();
        }
        EXPECT_EQ(dice, (std::vector{1, 1, 5, 2, 1}));
    }
}

TEST_F(Generators, DrawExactlyAsOftenAsRecordedGamesExpect) {
    struct Case {
        const char* what;
        std::function<int()> call;
        int answer;
        int draws;
    };
    const Case cases[] = {
        {"an empty range", [&] { return pool.RandomInt(5, 4); }, 0, 0},
        {"a range of one", [&] { return pool.RandomInt(7, 7); }, 7, 1},
        {"the widest range", [&] { return pool.RandomInt(INT_MIN, INT_MAX); }, INT_MIN + 16838, 1},
        {"no weights", [&] { return pool.randomGetLevelWithConfig({}); }, -1, 0},
        {"one weight",
         [&] {
             return pool.randomGetLevelWithConfig({{3, 5}});
         },
         3, 0},
        {"weights of zero",
         [&] {
             return pool.randomGetLevelWithConfig({{1, 0}, {2, 0}});
         },
         1, 0},
        {"the ninth of ten",
         [&] {
             // The first value from seed 1 is 16838, and 16838 % 10 is 8, the ninth of ten places.
             // Level 1 fills the first eight, so level 2 is chosen.
             return pool.randomGetLevelWithConfig({{1, 8}, {2, 1}, {3, 1}});
         },
         2, 1},
        {"huge weights",
         [&] {
             // These weights add up to 4294967294, which an int cannot hold, so the sum needs a
             // wider type.
             return pool.randomGetLevelWithConfig({{1, INT_MAX}, {2, INT_MAX}});
         },
         1, 1},
        {"no colour enabled", [&] { return pool.randomGetPiecesType(true); }, -1, 0},
    };
    // The first two values from seed 1.
    const int sequence[] = {16838, 5758};
    for (const Case& c : cases) {
        pool.setChessBoardSeed(1);
        EXPECT_EQ(c.call(), c.answer) << c.what;
        // The next value shows how many were used: 16838 after no draw, 5758 after one.
        EXPECT_EQ(pool.Random(), sequence[c.draws]) << c.what;
    }
}

TEST_F(Generators, SkipAsManyDrawsAsAsked) {
    for (const uint64_t count : {0ull, 1ull, 2ull, 3ull, 4ull, 7ull, 64ull, 1000ull, 123'457ull}) {
        pool.setChessBoardSeed(count + 11);
        for (uint64_t i = 0; i < count; ++i) pool.Random();
        // Three values in a row are compared, since a single one could agree by chance.
        const std::vector drawn{pool.Random(), pool.Random(), pool.Random()};
        pool.setChessBoardSeed(count + 11);
        pool.skipDraws(count);
        EXPECT_EQ((std::vector{pool.Random(), pool.Random(), pool.Random()}), drawn) << count;
    }
}

TEST_F(Generators, ShuffleByTakingOutTheFirstEqualElement) {
    pool.setChessBoardSeed(1);
    // 16838 % 3 is 2, which takes the 2; then 5758 % 2 is 0, which takes the 0 and leaves the 1.
    EXPECT_EQ(pool.GetRandomList(std::vector{0, 1, 2}), (std::vector{2, 0, 1}));
    // The same draws. Taking out the last 7, which was drawn, would give 7, 7, 8.
    pool.setChessBoardSeed(1);
    EXPECT_EQ(pool.GetRandomList(std::vector{7, 8, 7}), (std::vector{7, 8, 7}));
}

TEST_F(Generators, WeightColoursByTheLatestRowThatTheMovesHaveReached) {
    // A row holds the moves from which it applies, then a weight for each colour in order. The
    // first row reached wins, so rows must run from the highest moves down. After 1 move no row
    // applies and the enabled colour is drawn; 2 moves reach the second row and 12 the first. An
    // argument of false ignores the rows.
    pool.colorProbabilityList = {{10, 0, 5}, {2, 0, 0, 1}};
    pool.normalPiecesTypeEnable[PiecesType_E] = true;
    for (const auto& [moves, colour] : {std::pair{1, PiecesType_E}, {2, PiecesType_C}, {12, PiecesType_B}}) {
        pool.MoveStep = moves;
        EXPECT_EQ(pool.randomGetPiecesType(true), colour);
        EXPECT_EQ(pool.randomGetPiecesType(false), PiecesType_E);
    }
}

TEST_F(Generators, DrawAnEnabledColourInTheColoursOrderWhateverOrderTheFlagsWereWrittenIn) {
    const std::vector enabled{PiecesType_B, PiecesType_C, PiecesType_F};
    std::vector<PiecesType> reversed = pool.NormalPiecesTypeOrder;
    std::ranges::reverse(reversed);
    const std::pair<const char*, std::vector<PiecesType>> writes[] = {
        {"every colour, in order", pool.NormalPiecesTypeOrder},
        {"every colour, backwards", reversed},
        {"the enabled only, out of order", {PiecesType_F, PiecesType_B, PiecesType_C}},
    };
    for (const auto& [what, order] : writes) {
        // Without clearing, flags from the case before would remain, and the third case would not
        // test colours that have no flag at all.
        pool.normalPiecesTypeEnable.clear();
        for (PiecesType colour : order) pool.normalPiecesTypeEnable[colour] = std::ranges::count(enabled, colour) > 0;
        pool.setChessBoardSeed(7);
        std::vector<PiecesType> drawn;
        for (int i = 0; i < 24; ++i) drawn.push_back(pool.randomGetPiecesType(false));
        pool.setChessBoardSeed(7);
        std::vector<PiecesType> expected;
        // Each colour costs one draw, taken as an index into the enabled colours in the order of
        // NormalPiecesTypeOrder.
        for (int i = 0; i < 24; ++i) expected.push_back(enabled[pool.RandomInt(0, 2)]);
        EXPECT_EQ(drawn, expected) << what;
    }
}

}  // namespace
}  // namespace MatchThree
