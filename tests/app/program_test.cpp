#include "app/program.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/host/message_box.h"
#include "platform/storage/files.h"
#include "tests/support/folders.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// A player who starts the game from an icon reads no standard error, so a launch that cannot go on also asks for a
// box with the same line; one without a window, or stopped by bad input, does not.
class Program : public testing::Test {
protected:
    int Run(std::vector<std::string> options, const ShowWhy& show = {}) {
        options.insert(options.begin(), {"trefoil", "--content", (testing_support::BuildFolder() / "content").string(),
                                         "--data", data.Path().string()});
        std::vector<char*> argv;
        for (std::string& option : options) argv.push_back(option.data());
        return RunProgram(
            static_cast<int>(argv.size()), argv.data(),
            show ? show : [this](const std::string& line) { shown.push_back(line); });
    }

    testing_support::TempFolder data;
    std::vector<std::string> shown;
};

TEST_F(Program, ALaunchThatCannotGoOnShowsWhyInABoxUnlessHeadless) {
    const tf::files::FolderLock anotherCopy(data.Path());
    struct Case {
        std::vector<std::string> options;
        int status;
        bool shows;
    };
    const Case cases[] = {
        {{}, 1, true},
        {{"--headless"}, 1, false},
        {{"--frames", "many"}, 2, false},
    };
    for (const auto& [options, status, shows] : cases) {
        shown.clear();
        EXPECT_EQ(Run(options), status) << testing::PrintToString(options);
        if (shows) {
            EXPECT_THAT(shown, ElementsAre(HasSubstr("trefoil: cannot use"))) << testing::PrintToString(options);
            EXPECT_THAT(shown, ElementsAre(HasSubstr("another copy of the game is using it")));
        } else {
            EXPECT_THAT(shown, IsEmpty()) << testing::PrintToString(options);
        }
    }
}

// The window cannot open without a display, and the box that would say why finds none either: it returns at once.
TEST_F(Program, WithoutADisplayTheBoxShowsNothingAndWaitsForNothing) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> was = driver ? std::optional<std::string>(driver) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::optional<bool> boxShown;
    const int status = Run({}, [&](const std::string& line) {
        shown.push_back(line);
        boxShown = tf::ShowMessageBox("Trefoil", line);
    });
    was ? setenv("SDL_VIDEODRIVER", was->c_str(), 1) : unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(status, 1);
    EXPECT_THAT(shown, ElementsAre(HasSubstr("no display")));
    EXPECT_EQ(boxShown, false);
}

}  // namespace
