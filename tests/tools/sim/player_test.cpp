/*
 * Plays whole seeded games through sim::Player and holds their outcomes, reports and digests
 * against known ones. Play runs a level file from the test folder, while tests with special needs
 * build a Level in code and hand its text to a Player. Rule settings are static fields of
 * MatchConfig, written before the Player is made so that the game runs under them. The last test
 * works the other way round: it damages a battle's pool by hand and expects InvariantCheck to name
 * the damage.
 */
#include "tools/sim/player.h"

#include <gmock/gmock.h>

#include "tests/engine/fixtures/battle.h"
#include "tests/support/folders.h"

using namespace MatchThree;
using namespace testing_support;
using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using WholeGames = EngineTest;

// `board` is a file name without its extension. A new Player is made for every call, so whatever
// one game might pass on to the next must lie outside the Player.
sim::GameReport Play(const std::string& board, uint64_t seed) {
    const std::string level = ReadFile(SourceFolder() / "tests/tools/sim/levels" / (board + ".json"));
    return sim::Player(level, {.seed = seed, .check = true}).Play();
}

TEST_F(WholeGames, SeedOneOpensWithAKnownBoard) {
    // No move is played, so a difference here means that the opening fill itself has changed.
    const Battle battle(Level::Random(5, 5), 1);
    EXPECT_THAT(battle.Board(), ElementsAre("DABCE", "EDCBB", "CEAAD", "AECBE", "DDABC"));
}

TEST_F(WholeGames, EveryBoardPlaysToItsEndUnderBothDropModels) {
    for (const int model : {1, 2}) {
        MatchConfig::Cof_DropModel = model;
        for (const char* board : {"plain", "holed", "portal"}) {
            // The inner parentheses make a std::string first; without them two plain character
            // pointers would be added, which does not compile.
            SCOPED_TRACE(board + (", model " + std::to_string(model)));
            for (uint64_t seed = 1; seed <= 10; ++seed) EXPECT_NE(Play(board, seed).result, sim::Outcome::Stopped);
        }
    }
}

TEST_F(WholeGames, AGameIsTheSameAloneAndAfterOthers) {
    const std::string alone = Play("holed", 7).ToJson();
    Play("portal", 3);
    // Another seed must give another report, or the equality below would prove nothing.
    EXPECT_NE(Play("holed", 8).ToJson(), alone);
    EXPECT_EQ(Play("holed", 7).ToJson(), alone);
}

// The digests are recorded, not worked out. They must be the same in every build, and change only with the rules.
TEST_F(WholeGames, SeededGamesReplayAsRecorded) {
    const struct {
        int model;
        const char *board, *digest;
    } cases[] = {
        {1, "plain", "101307bc9d80695e"}, {1, "holed", "1cfe43395a061c51"}, {1, "portal", "05e8abc1c4d2b8b7"},
        {2, "plain", "2c79ac63ae37f533"}, {2, "holed", "8cc9c9b5655fb0e1"}, {2, "portal", "6bdfba8ab8a6c9ea"},
    };
    for (const auto& each : cases) {
        MatchConfig::Cof_DropModel = each.model;
        EXPECT_EQ(sim::Digest::ToHex(Play(each.board, 1).digest), each.digest) << each.board << each.model;
    }
}

// Large boards draw most opening fills again, and the board's ids and every draw after depend on each rejected fill:
// recorded, like those above, from fills that made every piece before they were judged.
TEST_F(WholeGames, LargeOpeningBoardsReplayAsRecorded) {
    Picture held(20, std::string(20, '.'));
    // A and B in turn never put three alike side by side, so the held row is no match in itself.
    held[10] = "ABABABABABABABABABAB";
    Picture special = held;
    special[4][7] = '*';
    // A block of four by two cells in one corner, and a pair further in.
    const std::vector<Cell> honey = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}, {5, 5}, {6, 5}};
    const struct {
        const char* what;
        Level level;
        const char* digest;
    } cases[] = {
        {"a plain 48x48 board", Level::Random(48, 48).Colours(6).Moves(2), "8a1f7e3a53b494b6"},
        {"pieces set by the level, honey over cells of the fill",
         Level(held).Colours(6).Moves(4).Elements(honey, Ele_Honey), "d9f3890d12189163"},
        {"a special to place", Level(special).Colours(6).Moves(4), "f7bc419b321575b2"},
        {"collectables spawned first",
         Level::Random(20, 20)
             .Colours(6)
             .Moves(4)
             .Mission(Mission_CollectA, 3)
             .Set("collectExpect", "[1, 2, 3]")
             .Set("collectMin", "3"),
         "980c86acb9f7c96d"},
        {"won, with the end sequence", Level::Random(20, 20).Colours(6).Moves(20).Mission(Mission_ColorA, 10),
         "9942da53643b263f"},
        // Only the first focus point's zone is judged: a square elsewhere stays.
        {"a focus point's zone", Level::Random(24, 24).Moves(4).Set("focus", "[4, 4]"), "c5b8c5b4893f44b2"},
    };
    for (const auto& [what, level, digest] : cases) {
        const sim::GameReport report = sim::Player(level.Text(), {.seed = 1, .check = true}).Play();
        EXPECT_EQ(sim::Digest::ToHex(report.digest), digest) << what;
    }
}

TEST_F(WholeGames, TheEndSequenceIsTimedApartFromTheLastTurn) {
    // The wait into the end sequence belongs to the turn; the all-complete show begins the end sequence.
    const struct {
        // The first case spreads 350 over the two waits and neither runs out of frames; the others
        // put 400 into one of them, and the fault must name that phase.
        float delay, show;
        const char* fault;
    } cases[] = {
        {100.0f, 250.0f, ""},
        {400.0f, 1.0f, "seed 1, move 1: the turn is not over after 20000 frames"},
        {0.2f, 400.0f, "seed 1, move 1: the end sequence is not over after 20000 frames"},
    };
    for (const auto& [delay, show, fault] : cases) {
        MatchConfig::Cof_Time_DelayIntoAllComplete = delay;
        MatchConfig::Cof_ShowAllCompleteTime = show;
        // The move swaps the first two letters of the middle row, ABDE to BADE. That lines up
        // three A's in the second column, just the number the mission asks for, so one move wins.
        const std::string level = Level{"BACD", "ABDE", "CAEB"}.NoSpawners().Mission(Mission_ColorA, 3).Text();
        sim::Player player(level, {.seed = 1, .moves = {{{0, 1}, {1, 1}}}});
        try {
            EXPECT_EQ(player.Play().result, sim::Outcome::Won);
            // Reached only when nothing was thrown, so a case that expects a fault fails here if
            // the game ends well.
            EXPECT_STREQ(fault, "");
        } catch (const sim::EngineFault& error) {
            EXPECT_EQ(error.what(), std::string(fault));
        }
    }
}

TEST_F(WholeGames, TheCheckFindsWhatIsWrong) {
    // Each case pairs one kind of damage with a part of the message it must cause. Row 0 is the
    // last string of the known board, DDABC, so a D at (2, 0) makes DDD.
    const std::pair<std::function<void(MatchDataPool&)>, const char*> cases[] = {
        {[](auto& pool) { pool.piecesAt(1, 1)->Row = 2; }, "(1, 1): the piece belongs to another cell"},
        {[](auto& pool) { pool._chessBoard(1, 1) = nullptr; }, "not in the grid"},
        {[](auto& pool) { pool.piecesAt(1, 1)->decreaseDropLock(); }, "a lock of the piece"},
        {[](auto& pool) { pool.increaseStateAtColumnRow(1, 1, ChessBoardState_ForbidFill); }, "a counter of the cell"},
        {[](auto& pool) { pool.increaseGlobalSwapLock(); }, "still locked"},
        {[](auto& pool) { pool.piecesAt(2, 0)->PiecesType = PiecesType_D; }, "a match is ready"},
        {[](auto& pool) { pool.RemainStep += 1; }, "do not add up"},
        {[](auto& pool) { pool.CurrentScore -= 1; }, "the score has fallen"},
    };
    for (const auto& [damage, fault] : cases) {
        const Battle battle(Level::Random(5, 5), 1);
        sim::InvariantCheck check(battle.director());
        // The battle must pass before it is damaged, so that the fault found afterwards can only
        // come from the damage. A new battle for each case keeps the damages apart.
        ASSERT_EQ(check.AfterTurn(), "");
        damage(battle.pool());
        EXPECT_THAT(check.AfterTurn(), HasSubstr(fault));
    }
}

}  // namespace
