// trefoil-sim: plays a level without a screen and prints a line of JSON for each game.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "engine/board/config/match_config.h"
#include "engine/board/config/scalar_text.h"
#include "engine/board/level/level_error.h"
#include "tools/sim/player.h"

namespace {

// Exit statuses. 2 is for input: the options, the configuration, the level or a given move. 1 is
// for a game that fails and for any other error, such as output that cannot be written.
constexpr int kEngineFault = 1;
constexpr int kBadInput = 2;

struct Options {
    std::string level;
    std::string config;
    int games = 1;
    sim::GameOptions game;
};

// Hands the status back, so that a caller can report and return in one statement.
int Fail(int status, const std::string& subject, const std::string& fault) {
    std::cerr << "trefoil-sim: " << subject << ": " << fault << '\n';
    return status;
}

sim::Move ParseMove(const std::string& text) {
    std::vector<std::optional<int>> numbers;
    // The added comma makes getline see an empty last field. Without it "2,1,2,0," would pass as
    // four numbers; with it there are five fields, and the text is refused.
    std::istringstream stream(text + ',');
    for (std::string number; std::getline(stream, number, ',');) numbers.push_back(MatchThree::parseInt(number));
    // A field that is not a number stays in the list as an empty optional, so it is counted here
    // and not skipped.
    if (numbers.size() != 4 || std::ranges::count(numbers, std::optional<int>()) > 0) {
        throw CLI::ValidationError("--swap " + text, "expected four numbers, as in 2,1,2,0");
    }
    // Column before row, twice: 2,1,2,0 moves the piece in column 2, row 1 to column 2, row 0.
    return {{*numbers[0], *numbers[1]}, {*numbers[2], *numbers[3]}};
}

// The callbacks keep references to `options`, which must therefore stay in place until the parsing
// is done.
void Declare(CLI::App& app, Options& options) {
    app.add_option("LEVEL", options.level, "The level file")->required();
    app.add_option("--config", options.config, "The engine's configuration text")->required()->type_name("FILE");
    app.add_option("--seed", options.game.seed, "Seed of the first game (1); each further game adds 1")
        ->check(CLI::NonNegativeNumber.description(""));
    app.add_option("--games", options.games, "How many games to play (1)")->check(CLI::PositiveNumber.description(""));
    app.add_option("--moves", options.game.maxMoves, "Stop after this many moves")
        ->check(CLI::NonNegativeNumber.description(""));
    // Each --swap takes a single text; otherwise the vector would also swallow the words behind
    // it, LEVEL among them. Moves are appended in the order given. ParseMove throws a kind of
    // ParseError, so main reports a bad move as bad input.
    app.add_option_function<std::vector<std::string>>(
           "--swap",
           [&](const auto& texts) { std::ranges::transform(texts, std::back_inserter(options.game.moves), ParseMove); },
           "The next move, in place of the automatic one. The same cell twice is a tap")
        ->type_name("C,R,C,R")
        ->allow_extra_args(false);
    app.add_flag("--check", options.game.check, "Test the board's invariants after each turn");
    app.add_flag_callback(
        "--trace", [&] { options.game.trace = &std::cout; }, "Print each message too");
}

std::string ReadLevel(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // On Linux a stream opens a directory without complaint and fails only when read, which would
    // look like an empty level.
    if (!file || std::filesystem::is_directory(path)) throw MatchThree::LevelError("cannot open the file");
    return {std::istreambuf_iterator<char>(file), {}};
}

int Run(Options options) {
    try {
        MatchThree::MatchConfig::Cof_SetConfigData(options.config);
        const std::string level = ReadLevel(options.level);
        // Seed 7 with three games plays 7, 8 and 9. The seed is counted up in this function's own
        // copy of the options, and the last handler below reads it to name the game that failed.
        for (int game = 0; game < options.games; ++game, ++options.game.seed) {
            // The Player is a temporary, so its destructor leaves the game before the next one is
            // loaded.
            const sim::GameReport report = sim::Player(level, options.game).Play();
            std::cout << report.ToJson() << '\n';
        }
    } catch (const MatchThree::ConfigError& error) {
        return Fail(kBadInput, options.config, error.what());
    } catch (const MatchThree::LevelError& error) {
        return Fail(kBadInput, options.level, error.what());
    } catch (const std::invalid_argument& error) {
        // Player throws this for a given move between cells that are not neighbours, so it counts
        // as input and not as a fault of the engine.
        return Fail(kBadInput, options.level, error.what());
    } catch (const sim::EngineFault& error) {
        return Fail(kEngineFault, options.level, error.what());
    } catch (const std::exception& error) {
        // Must stay the last handler, as it takes every standard exception. It adds the seed,
        // which the text of an EngineFault already has.
        return Fail(kEngineFault, options.level, "seed " + std::to_string(options.game.seed) + ": " + error.what());
    }
    // Buffered output may fail only when flushed, as on a full disk; without this test the status
    // would be 0 although lines were lost.
    return std::cout.flush() ? 0 : Fail(kEngineFault, "standard output", "cannot write");
}

}  // namespace

int main(int argc, char** argv) {
    try {
        CLI::App app("Plays a level without a screen and prints a line of JSON for each game.", "trefoil-sim");
        Options options;
        Declare(app, options);
        try {
            app.parse(argc, argv);
        } catch (const CLI::Success& help) {
            return app.exit(help);
        } catch (const CLI::ParseError& error) {
            return Fail(kBadInput, "options", error.what());
        }
        return Run(std::move(options));
    } catch (const std::exception& error) {
        return Fail(kEngineFault, "trefoil-sim", error.what());
    }
}
