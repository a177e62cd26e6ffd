/*
 * Runs the built program as a process of its own, through the shell, and judges it by its exit
 * status, its standard error and its last screenshot. Each test has a temporary folder that holds
 * the program's data, output, log and picture. Some runs are headless; others open a window or a
 * box on a virtual display, while a second shell command watches the process and signals it or
 * clicks.
 */
#include <csignal>
#include <cstdlib>

#include <gmock/gmock.h>
#include <sys/wait.h>

#include "platform/storage/files.h"
#include "tests/platform/fixtures/pictures.h"
#include "tests/platform/fixtures/virtual_display.h"
#include "tests/tools/pack/sample_content.h"

namespace {

using namespace testing_support;
using testing::HasSubstr;

class Program : public testing::Test {
protected:
    // Answers the exit status. `meanwhile` is a shell command that runs while the program does; `environment`, such
    // as "env -u DISPLAY", runs the program in an environment of its own.
    int Run(const std::string& options, const std::string& meanwhile = "true", const std::string& environment = "") {
        // The program runs in the background, so `meanwhile` can reach it as $!, which is the
        // process of timeout; a signal sent there is passed on. The closing wait makes the
        // program's status the shell's own. A run that hangs is ended after 200 seconds with
        // status 124, which no test here expects.
        const std::string command =
            fmt::format("ALSOFT_DRIVERS=null timeout 200 {} {} --data {} {} >{} 2>{} & {}; wait $!", environment,
                        (BuildFolder() / "bin/trefoil").string(), (folder / "data").string(), options,
                        (folder / "out").string(), (folder / "log").string(), meanwhile);
        // system() answers a wait status, from which the exit code has to be extracted. A process
        // ended by signal n arrives here as 128 + n, since the shell's wait reports it so.
        const int status = std::system(command.c_str());
        return WEXITSTATUS(status);
    }

    // Standard error of the latest run only, because each Run truncates the file.
    std::string Log() const { return ReadFile(folder / "log"); }
    std::string ScreenshotOption() const { return " --screenshot " + (folder / "last.png").string(); }
    tf::Picture Screenshot() const { return tf::DecodePicture(ReadFile(folder / "last.png")); }

    TempFolder folder;
};

TEST_F(Program, LaunchesTheSampleGameHeadless) {
    ASSERT_EQ(Run("--headless --frames 200" + ScreenshotOption()), 0) << Log();
    EXPECT_THAT(Log(), HasSubstr("[launch] complete launch game"));
    EXPECT_THAT(Log(), testing::Not(testing::AnyOf(HasSubstr("[E]"), HasSubstr("script error"))));
    EXPECT_EQ(Screenshot().height, 1920);
}

TEST_F(Program, BadInputGetsOneLineThatNamesIt) {
    // JSON that breaks off after its first brace, so that reading the settings fails.
    WriteFile(folder / "broken/settings.json", "{");
    const std::pair<std::string, const char*> cases[] = {
        {"--frames many", "--frames"},
        {"--headless --content " + (folder / "absent").string(), "absent"},
        {"--headless --content " + (folder / "broken").string(), "settings.json"},
    };
    for (const auto& [options, named] : cases) {
        EXPECT_EQ(Run(options), 2) << options;
        EXPECT_THAT(Log(), HasSubstr(named));
        // One newline means exactly one line: a second message would fail here even if the first
        // names the culprit.
        EXPECT_EQ(std::ranges::count(Log(), '\n'), 1) << Log();
    }
}

// Where the box that would also say why finds no display, or one that refuses it, the run ends at once with its one
// line: the libraries under the box that say so on standard error are not heard.
TEST_F(Program, ALaunchThatCannotGoOnWhereNoBoxCanShowSaysWhyInOneLine) {
    std::filesystem::create_directories(folder / "data");
    // Held by the test until it ends, so the program finds its data folder in use and cannot go
    // on.
    const tf::files::FolderLock anotherCopy(folder / "data");
    const VirtualDisplay refusing((folder / "cookie").string());
    // In turn: no display at all, a Wayland display that does not exist, and an X display that
    // wants a cookie the empty authority file cannot give.
    const char* environments[] = {
        "env -u DISPLAY -u WAYLAND_DISPLAY",
        "env -u DISPLAY -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=wayland-none",
        "env -u WAYLAND_DISPLAY XAUTHORITY=/dev/null",
    };
    for (const char* environment : environments) {
        for (const char* options : {"", "--headless"}) {
            EXPECT_EQ(Run(options, "true", environment), 1) << environment << options;
            EXPECT_THAT(Log(), HasSubstr("another copy of the game is using it")) << environment << options;
            EXPECT_EQ(std::ranges::count(Log(), '\n'), 1) << environment << options << "\n" << Log();
        }
    }
}

// On a display where nobody clicks, a time limit's request to end is all that closes the box, as it ends the game.
// The box is up once the line is written and the run goes on.
TEST_F(Program, ABoxThatNobodyClosesEndsWithARequestToEnd) {
    std::filesystem::create_directories(folder / "data");
    const tf::files::FolderLock anotherCopy(folder / "data");
    const VirtualDisplay desktop;
    // Waits for the line in the log or for the program's end. If the program still runs a second
    // later, the file "box" is made as proof. Then it gets SIGTERM and 50 x 0.1 = 5 seconds to
    // end, after which SIGKILL would turn the status into 137.
    const std::string endIt = fmt::format(
        "until grep -qs 'another copy' {0} || ! kill -0 $!; do sleep 0.1; done; sleep 1; kill -0 $! && >{1}; kill $!; "
        "for i in $(seq 50); do kill -0 $! 2>/dev/null || break; sleep 0.1; done; kill -9 $! 2>/dev/null",
        (folder / "log").string(), (folder / "box").string());
    // SIGTERM is 15, so the status is 143.
    EXPECT_EQ(Run("", endIt), 128 + SIGTERM) << Log();
    EXPECT_TRUE(exists(folder / "box")) << "no box was shown";
    EXPECT_EQ(std::ranges::count(Log(), '\n'), 1) << Log();
}

// One of everything that is drawn, on a screen of 400 x 400, over a button that ends the game.
TEST_F(Program, DrawsAPackedSceneHeadlessAndTakesAClickInAWindow) {
    const SampleContent game;
    game.Pack({
        {"settings.json", R"({"screenWidth": 400, "screenHeight": 400})"},
        {"data/game_options.json", "{}"},
        {"lua/launchhelper.lua", "function loadhelper() end"},
        {"lua/main.lua", R"(
            function Awake() end
            function Start()
                Node.Find('quit'):GetComponent('Button').clicked:Add(function() GameApp.App:QuitGame() end)
                io.write('ready') io.flush()
            end)"},
        {"art/shapes/block.svg", R"(<svg width="80" height="80"><rect width="80" height="80" fill="#fff"/></svg>)"},
        {"scenes/start.json", R"({"nodes": [
            {"name": "launcher", "components": {"LaunchUI": {}, "Launcher": {}}},
            {"components": {"EventSystem": {}}},
            {"position": [0, 0, -10], "components": {"Camera": {"orthographicSize": 2, "background": "#000"}}},
            {"position": [-1, 1], "components": {"SpriteRenderer": {"sprite": "@block", "color": "#f00", "sortingOrder": 2}}},
            {"position": [-1.4, 1], "components": {"SpriteRenderer": {"sprite": "@block", "mask": "Hide", "sortingOrder": 1}}},
            {"position": [1, 1], "components": {"ParticleSystem": {"sprite": "@block", "color": "#0f0", "burst": 1, "life": 999, "size": 1}}},
            {"position": [-1, -1], "components": {"Skeleton": {"rig": {"bones": {"body": {"sprite": "@block", "color": "#00f"}}, "animations": {}}}}},
            {"name": "Canvas", "components": {"Canvas": {}}, "children": [
                {"name": "quit", "components": {"Rect": {"anchor": "stretch"}, "Image": {"color": "#00000000"}, "Button": {}}},
                {"components": {"Rect": {"position": [100, -100], "size": 160}, "Text": {"text": "Hi", "fontSize": 90, "color": "#ff0"}}}]}]})"},
    });
    const std::string content = "--content " + game.packed.string() + ScreenshotOption();
    const auto expectScene = [this] {
        const tf::Picture picture = Screenshot();
        // The points below are for a picture 400 wide, with y upwards. In one 800 wide the scale
        // is 2, and (120, 300) is looked up at (240, 600).
        const float scale = static_cast<float>(picture.width) / 400.0f;
        // A world unit is 100 of the 400 pixels around the centre, so the red block at (-1, 1) has
        // its middle at (100, 300). Right of it, at 120, the block shows; left of it, at 80, the
        // hiding mask covers it and the black background remains.
        EXPECT_TRUE(HasColor(picture, tf::Vec2(120, 300) * scale, "#ff0000"));
        EXPECT_TRUE(HasColor(picture, tf::Vec2(80, 300) * scale, "#000000"));
        EXPECT_TRUE(HasColor(picture, tf::Vec2(300, 300) * scale, "#00ff00"));
        EXPECT_TRUE(HasColor(picture, tf::Vec2(100, 100) * scale, "#0000ff"));
        // Counted over the text's area rather than probed at a point, which could fall between the
        // strokes of the letters.
        EXPECT_GT(CountColor(picture, tf::Rect::Around(tf::Vec2(300, 100) * scale, tf::Vec2(160 * scale)), "#ffff00"),
                  300);
    };
    // This run ends by its frame limit; the one in a window has no limit and needs the click.
    ASSERT_EQ(Run(content + " --headless --frames 20"), 0) << Log();
    expectScene();

    const VirtualDisplay desktop;
    // The headless run wrote "ready" too. Left in place, it could let the click go out before the
    // new run has started.
    std::filesystem::remove(folder / "out");
    // Clicks once the script has written "ready" and the window exists. The transparent button is
    // stretched over the whole canvas, so the exact point does not matter. The loop also ends if
    // the program does.
    const std::string click = fmt::format(
        "while kill -0 $! && ! grep -qs ready {}; do sleep 0.1; done; "
        "xdotool search --sync --name Trefoil mousemove --window %1 150 150 sleep 0.2 click 1",
        (folder / "out").string());
    // Status 0 shows that the click arrived: without it, timeout would end the run with 124.
    ASSERT_EQ(Run(content, click), 0) << Log();
    expectScene();
}

}  // namespace
