/*
 * Turns the command line into one run of App, and its result into an exit status. RunProgram owns
 * the Command, Run fills it by parsing and builds the App, and Play steps that until the game sets
 * an exit status or the frame limit is reached. Standard exceptions end as an Outcome: status 1
 * from Play, and 2 before it, except that a taken data folder also gives 1.
 */
#include "app/program.h"

#include <cstdio>
#include <exception>

#include <CLI/CLI.hpp>

#include "app/app.h"
#include "platform/host/application.h"
#include "platform/storage/files.h"

namespace {

constexpr int kCannotGoOn = 1;
constexpr int kBadInput = 2;

struct Command {
    App::Options options;
    long frames = 0;  // 0 runs until the game quits
    std::filesystem::path screenshot;
};

struct Outcome {
    int status = 0;
    std::string why;  // the line on standard error, after a failure
};

Outcome Fail(const std::exception& error, int status) {
    Outcome outcome{status, std::string("trefoil: ") + error.what()};
    std::fprintf(stderr, "%s\n", outcome.why.c_str());
    return outcome;
}

void Describe(CLI::App& parser, Command& command) {
    // canonical follows the link to the real executable, and the content lies beside that file's
    // folder: /opt/trefoil/bin/trefoil gives /opt/trefoil/content. The defaults are set before
    // parsing, so an option left out keeps them.
    command.options.content = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "content";
    command.options.data = tf::Application::DefaultPersistentFolder();
    parser.add_option("--content", command.options.content, "The packed content")->type_name("DIR");
    parser.add_option("--data", command.options.data, "Where progress and downloads are kept")->type_name("DIR");
    parser.add_flag("--headless", command.options.headless, "Run without display or sound, as fast as possible");
    // Zero is refused here because in Command it stands for no limit.
    parser.add_option("--frames", command.frames, "Quit after so many frames")->check(CLI::Range(1, INT32_MAX));
    parser.add_option("--screenshot", command.screenshot, "Save the last frame as PNG")->type_name("FILE");
}

Outcome Play(App& app, const Command& command) {
    try {
        app.Start();
        // The status is checked before each step, so a game that quits in one frame does not start
        // the next. With --frames 3 the steps are 0, 1 and 2.
        for (long frame = 0; !tf::Application::ExitStatus() && (command.frames == 0 || frame < command.frames);
             ++frame) {
            app.Step();
        }
        // Captured while the App still lives, and also when the game quit before the frame limit.
        if (!command.screenshot.empty()) tf::files::Write(absolute(command.screenshot), tf::EncodePng(app.Capture()));
        return {tf::Application::ExitStatus().value_or(0)};
    } catch (const std::exception& error) {
        return Fail(error, kCannotGoOn);
    }
}

Outcome Run(int argc, char** argv, Command& command) {
    try {
        CLI::App parser("Trefoil, a match-3 puzzle game", "trefoil");
        Describe(parser, command);
        try {
            parser.parse(argc, argv);
        } catch (const CLI::Success& help) {
            return {parser.exit(help)};
        }
        // Local to this block, so the App is destroyed before RunProgram shows a failure.
        App app(command.options);
        return Play(app, command);
    } catch (const tf::files::FolderLock::Taken& error) {
        // This handler must stay ahead of the general one, which would report bad input and so
        // keep the line from the player's message box.
        return Fail(error, kCannotGoOn);
    } catch (const std::exception& error) {
        return Fail(error, kBadInput);
    }
}

}  // namespace

int RunProgram(int argc, char** argv, const ShowWhy& show) {
    Command command;
    const Outcome outcome = Run(argc, argv, command);
    // Bad input is for whoever typed it, at a terminal; a game that quits with a status of its own says nothing.
    if (outcome.status == kCannotGoOn && !outcome.why.empty() && !command.options.headless) show(outcome.why);
    return outcome.status;
}
