/*
 * Runs the built trefoil-sim through the shell, as a user would, and judges its JSON lines, its
 * error text and its exit status. The fixture gives every test a temporary folder with a small
 * level and the shipped configuration. Run replaces `lines` and `errors` each time, so a test that
 * compares two runs must copy what it needs from the first.
 */
#include <cstdlib>
#include <sstream>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include "tests/engine/fixtures/battle.h"
#include "tests/support/folders.h"

using namespace testing_support;
using nlohmann::json;
using testing::HasSubstr;

namespace {

class SimProgram : public testing::Test {
protected:
    SimProgram() {
        WriteFile(folder / "level.json", Level{"AABDC", "BCACB", "DECDE", "CDDEC"}.NoSpawners().Text());
        WriteFile(folder / "config.yaml", ReadFile(ShippedConfigPath()));
    }

    // The arguments reach the shell unquoted and are split at spaces; file names in them are
    // relative to the temporary folder. Every line of output must be JSON, as json::parse throws
    // on anything else.
    int Run(const std::string& arguments) {
        const std::string command = "cd '" + folder.Path().string() + "' && '" +
                                    (BuildFolder() / "bin/trefoil-sim").string() + "' " + arguments + " >out 2>err";
        const int status = std::system(command.c_str());
        errors = ReadFile(folder / "err");
        lines.clear();
        std::istringstream output(ReadFile(folder / "out"));
        for (std::string line; std::getline(output, line);) lines.push_back(json::parse(line));
        // std::system answers a wait status, not the exit code: on Linux, exit code 2 arrives as
        // 512.
        return WEXITSTATUS(status);
    }

    TempFolder folder;
    std::vector<json> lines;
    std::string errors;
};

TEST_F(SimProgram, PrintsALineForEachGame) {
    // The first swap makes no match and is undone.
    ASSERT_EQ(Run("--swap 4,3,4,2 --swap 2,2,2,3 level.json --config config.yaml --seed 5 --games 2 --moves 2 --check"),
              0);
    ASSERT_EQ(lines.size(), 2u);
    // The second game takes the next seed, 5 + 1. Its swap at column 2 trades the A of row 2 for
    // the B of row 3, counted from the bottom, and turns AABDC into AAADC. The three A's go, and
    // without spawners their cells stay null. The undone swap is not counted as a move.
    EXPECT_EQ(lines[1]["seed"], 6);
    EXPECT_EQ(lines[1]["result"], "stopped");
    EXPECT_EQ(lines[1]["moves"], 1);
    EXPECT_EQ(lines[1]["score"], 30);
    EXPECT_EQ(lines[1]["board"][3], json::parse("[null, null, null, [4, 0], [3, 0]]"));
}

TEST_F(SimProgram, TracesEachMessageWithoutChangingTheGame) {
    ASSERT_EQ(Run("level.json --config config.yaml"), 0);
    const json report = lines.at(0);
    ASSERT_EQ(Run("level.json --config config.yaml --trace --check"), 0);
    EXPECT_EQ(lines.front()["type"], "Msg_GameStateChange");
    // The report comes last, so the last message is the line before it.
    EXPECT_EQ(lines.end()[-2]["frame"], report["frames"]);
    EXPECT_EQ(lines.back(), report);
}

TEST_F(SimProgram, BadInputGetsOneLineAndStatusTwo) {
    WriteFile(folder / "broken.json", "{\"row\":\n[");
    const std::pair<const char*, const char*> cases[] = {
        {"level.json", "--config"},
        {"missing.json --config config.yaml", "missing.json: cannot open"},
        {"broken.json --config config.yaml", "broken.json: parse err: line 2"},
        {"level.json --config level.json", "level.json: \"Option_GameModel\""},
        {"level.json --config config.yaml --swap 1,2,3", "--swap 1,2,3"},
        {"level.json --config config.yaml --swap 0,0,5,5", "not neighbours"},
        {"level.json --config config.yaml --games 0", "--games"},
    };
    for (const auto& [arguments, error] : cases) {
        EXPECT_EQ(Run(arguments), 2) << arguments;
        EXPECT_THAT(errors, HasSubstr(error));
        EXPECT_EQ(std::ranges::count(errors, '\n'), 1) << errors;
    }
}

TEST_F(SimProgram, ATurnThatDoesNotEndNamesTheSeedAndTheMove) {
    std::string config = ReadFile(ShippedConfigPath());
    // "SwapPieces: 0.3" is 15 characters long. If the configuration no longer holds it, find
    // answers npos and replace throws, so the test cannot pass on an unchanged file.
    WriteFile(folder / "slow.yaml", config.replace(config.find("SwapPieces: 0.3"), 15, "SwapPieces: 999"));
    EXPECT_EQ(Run("level.json --config slow.yaml --seed 4"), 1);
    EXPECT_THAT(errors, HasSubstr("seed 4, move 1: the turn is not over"));
}

}  // namespace
