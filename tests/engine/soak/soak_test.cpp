// Short by default. TREFOIL_SOAK_GAMES and TREFOIL_SOAK_SEED set the number of games and the first seed.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "engine/board/level/level_error.h"
#include "tests/engine/fixtures/battle.h"
#include "tests/engine/soak/random_game.h"
#include "tests/engine/soak/random_level.h"
#include "tests/support/folders.h"
#include "tools/sim/digest.h"

using namespace MatchThree;

namespace testing_support {
namespace {

using Soak = EngineTest;

int Setting(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::stoi(text) : fallback;
}

// `play` answers a fault, or throws for a text that is refused. Answers the share of the games that were played.
double ForEachSeed(std::string (*play)(Dice&), int defaultGames = 200) {
    const int first = Setting("TREFOIL_SOAK_SEED", 1);
    const int games = Setting("TREFOIL_SOAK_GAMES", defaultGames);
    int played = 0;
    for (int seed = first; seed < first + games; ++seed) {
        Dice dice(seed);
        try {
            const std::string fault = play(dice);
            EXPECT_TRUE(fault.empty()) << "seed " << seed << ": " << fault;
            ++played;
        } catch (const LevelError& error) {
            EXPECT_STRNE(error.what(), "") << "seed " << seed;
        } catch (const ConfigError& error) {
            EXPECT_STRNE(error.what(), "") << "seed " << seed;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "seed " << seed << ": " << error.what();
        }
    }
    std::cout << played << " played, " << games - played << " refused\n";
    return static_cast<double>(played) / games;
}

// The span of the name at or after `at`, or an empty one at the end.
std::pair<size_t, size_t> NameAfter(const std::string& text, size_t at) {
    constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    const size_t start = std::min(text.find_first_of(kLetters, at), text.size());
    const size_t end = std::min(text.find_first_not_of(std::string(kLetters) + "0123456789", start), text.size());
    return {start, end - start};
}

// The span of the line around `at`, its line feed included.
std::pair<size_t, size_t> LineAround(const std::string& text, size_t at) {
    // Past no line feed, rfind gives npos, and the line starts at 0.
    const size_t start = at == 0 ? 0 : text.rfind('\n', at - 1) + 1;
    const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
    return {start, end - start};
}

// Mostly numbers are replaced, since a text with broken syntax gets no further than the parser. Names and whole lines
// are copied over others too, so that keys go missing, come twice or hold what another key holds.
std::string Damage(std::string text, Dice& dice) {
    constexpr const char* kValues[] = {"-1",  "-3",      "2147483647", "-2147483648", "100000", "1e40",
                                       "0.5", "true",    "null",       "[]",          "{}",     "\"\"",
                                       "0",   "[[0,0]]", "[1,2,3]",    "{\"1\": 2}"};
    constexpr const char* kDigits = "0123456789";
    for (int count = dice.Between(1, 5); count > 0 && !text.empty(); --count) {
        // A level's grids are most of its text, but its other keys, at both ends, do more.
        const int size = static_cast<int>(text.size());
        const size_t at = dice.Percent(60) ? dice.Index(text) : (size + dice.Between(-300, 100) % size) % size;
        const size_t other = dice.Index(text);
        const int kind = dice.Between(1, 100);
        if (kind <= 4) {
            text.erase(at, dice.Between(1, 40));
        } else if (kind <= 8) {
            text[at] = static_cast<char>(dice.Between(0, 255));
        } else if (kind <= 14) {
            const auto [start, length] = NameAfter(text, at);
            const auto [from, fromLength] = NameAfter(text, other);
            text.replace(start, length, text.substr(from, fromLength));
        } else if (kind <= 18) {
            const auto [start, length] = LineAround(text, at);
            const auto [from, fromLength] = LineAround(text, other);
            text.replace(start, dice.Percent(50) ? length : 0, text.substr(from, fromLength));
        } else if (const size_t number = text.find_first_of(kDigits, at); number != std::string::npos) {
            const std::string value = dice.Percent(50) ? dice.OneOf(kValues) : std::to_string(dice.Between(0, 55));
            text.replace(number, text.find_first_not_of(kDigits, number) - number, value);
        }
    }
    return text;
}

std::string PlayGeneratedLevel(Dice& dice) {
    RandomiseRules(dice);
    return PlayRandomGame(RandomLevel(dice), dice);
}

// The lines of `damaged` that `original` does not have, so that a fault can be reproduced.
std::string ChangedLines(const std::string& original, const std::string& damaged) {
    std::istringstream lines(damaged);
    std::string changes;
    for (std::string line; std::getline(lines, line);) {
        if (original.find(line) == std::string::npos) changes += "\n" + line;
    }
    return changes;
}

std::string PlayDamagedLevel(Dice& dice) {
    RandomiseRules(dice);
    const std::string original = RandomLevel(dice);
    const std::string text = Damage(original, dice);
    const std::string fault = PlayRandomGame(text, dice, {.turns = 4, .checkInvariants = false});
    if (fault.empty()) return fault;
    return fault + " with the changed lines" + ChangedLines(original, text) + "\nin\n" + text;
}

std::string PlayDamagedConfiguration(Dice& dice) {
    static const std::string shipped = ReadFile(ShippedConfigPath());
    MatchConfig::reset();
    const std::string damaged = Damage(shipped, dice);
    std::istringstream text(damaged);
    MatchConfig::Cof_SetConfigData(text);
    const std::string fault = PlayRandomGame(RandomLevel(dice), dice, {.turns = 4, .checkInvariants = false});
    // A configuration may ask for waits of any length, so a long turn is no fault here. Each frame must still return.
    if (fault.empty() || fault.ends_with("it does not end")) return "";
    return fault + " with the changed lines" + ChangedLines(shipped, damaged);
}

// The same game twice: once as it is played, and once with a change to the whole board before every frame, so that
// no sweep can keep an answer or pass over a frame. Every answer kept must be what a fresh sweep gives.
std::string PlayWithAndWithoutKeptAnswers(Dice& dice) {
    RandomiseRules(dice);
    const std::string text = RandomLevel(dice);
    Dice again = dice;
    sim::Digest kept;
    sim::Digest fresh;
    const std::string fault = PlayRandomGame(text, dice, {.digest = &kept});
    const std::string freshFault = PlayRandomGame(text, again, {.forgetKeptAnswers = true, .digest = &fresh});
    if (fault != freshFault) return "\"" + fault + "\" where fresh sweeps give \"" + freshFault + "\"";
    if (kept.Value() != fresh.Value()) return "the messages or the board differ from those of fresh sweeps";
    return fault;
}

TEST_F(Soak, GeneratedLevelsPlayAsWithFreshSweepsInEveryFrame) {
    EXPECT_GT(ForEachSeed(PlayWithAndWithoutKeptAnswers, 20), 0.7);
}

TEST_F(Soak, GeneratedLevelsPlayToTheirEndWithTheInvariantsHolding) {
    EXPECT_GT(ForEachSeed(PlayGeneratedLevel), 0.7);
}

// These seeds stand for their cases only while the draws of the first mix stay as they are.
TEST_F(Soak, LevelsThatOnceFailedPlayToTheirEnd) {
    const std::pair<int, const char*> cases[] = {
        {1148, "magic boxes arm each other"},
        {12268, "magic boxes and eggs feed each other"},
        {4150, "pieces that flow in a circle keep matching"},
        {2692, "a matched piece lies outside the focus zone"},
    };
    for (const auto& [seed, what] : cases) {
        Dice dice(seed);
        RandomiseRules(dice);
        EXPECT_EQ(PlayRandomGame(RandomLevel(dice, Mix::First), dice, {.mix = Mix::First}), "") << what;
    }
}

TEST_F(Soak, ABlastOffsetFarOffTheBoardHitsNothing) {
    MatchConfig::Cof_Match_Bomb_Range = {2147483647, 2147483647};
    Battle battle(Level{"BCAC", "AABA", "C*DE"}.NoSpawners());
    EXPECT_TRUE(battle.Tap({1, 0}));
    EXPECT_LE(battle.Cleared().size(), 1u) << "only the bomb itself";
}

TEST_F(Soak, ADamagedLevelPlaysOrIsRefused) {
    EXPECT_GT(ForEachSeed(PlayDamagedLevel), 0.1);
}

// A level damaged so that a tile changes the cells that feed another while the gravity lines stay as they were found.
TEST_F(Soak, DamagedLevelsThatOnceFailedPlayToTheirEnd) {
    for (const int seed : {6171}) {
        Dice dice(seed);
        EXPECT_EQ(PlayDamagedLevel(dice), "") << "seed " << seed;
    }
}

TEST_F(Soak, ADamagedConfigurationPlaysOrIsRefused) {
    EXPECT_GT(ForEachSeed(PlayDamagedConfiguration), 0.1);
}

}  // namespace
}  // namespace testing_support
