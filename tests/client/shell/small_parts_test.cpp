/*
 * Exercises five small parts of the shell on their own: log levels, version order, singletons, the
 * task queue and the read-only map view. The singleton and queue tests share the string `history`,
 * to which `Clock` and `Chore` add a word at each lifecycle call. Both tests clear it first and
 * compare the whole text at the end, so order and number of calls are checked together.
 */
#include <gmock/gmock.h>

#include "client/shell/log/log.h"
#include "client/shell/lua_shell.h"
#include "client/shell/singleton/singleton.h"
#include "client/shell/store/read_only_dictionary.h"
#include "client/shell/timing/work_flow.h"
#include "client/shell/versions/version_control.h"
#include "platform/script/lua_state.h"
#include "tests/platform/fixtures/log_capture.h"

namespace {

using testing::ElementsAre;

TEST(Log, WritesTaggedLinesDownToTheLevelSet) {
    const testing_support::LogCapture log;
    tf::LuaState lua;
    BindLog(lua.Module());
    // A change of level is itself logged as information, so the switch to LL_Assert leaves no
    // line, while an error still passes at that level.
    lua.Run(R"(Log.SetLogLevel(Log.LogLevel.LL_Info) Log.LogDebug("no") Log.LogInfo(12)
               Log.SetLogLevel(Log.LogLevel.LL_Assert) Log.LogWarning("no") Log.LogError(nil))");
    EXPECT_THAT(log.lines, ElementsAre("[I] Enable log level:LL_Info", "[I] 12", "[E] nil"));
    // The level would otherwise stay at LL_Assert for the tests that follow in this process.
    Log::SetLogLevel(Log::LL_Debug);
}

TEST(VersionControl, ComparesPartsByLengthAndThenAsText) {
    // A longer part wins before text is compared: "10" beats "9", and "01" beats "1". Case does
    // not count, or "B" would sort before "a".
    const std::pair<const char*, const char*> olderAndNewer[] = {
        {"1.2.9", "1.2.10"}, {"1.0", "1.0.0"}, {"2.0", "10.0"}, {"1", "01"}, {"1.a", "1.B"}, {"1.9.9", "2"}, {"", "0"}};
    for (const auto& [older, newer] : olderAndNewer) {
        EXPECT_LT(VersionControl::CompareVersion(older, newer), 0) << older;
        EXPECT_GT(VersionControl::CompareVersion(newer, older), 0) << older;
    }
    EXPECT_EQ(VersionControl::CompareVersion("1.0.A", "1.0.a"), 0);
}

std::string history;

struct Clock final : SingletonComponent<Clock> {
    void Init() override { history += "init "; }
    void Dispose() override { history += "dispose "; }
};

TEST(SingletonComponent, LivesOnANodeOfItsNameAndADuplicateDoesNotHarmIt) {
    history.clear();
    tf::World world;
    const tf::Handle first = &Clock::Instance();
    // The second component is gone after one step and leaves neither "init" nor "dispose" in the
    // history.
    const tf::Handle duplicate = &tf::Node::Create("other").Add<Clock>();
    world.Step(0);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(&Clock::Instance(), tf::Node::FindInWorld("Clock")->Get<Clock>());

    first->Destroy();
    world.Step(0);
    EXPECT_EQ(Clock::Existing(), nullptr);
    EXPECT_EQ(tf::Node::FindInWorld("Clock"), nullptr);
    Clock::Instance();
    EXPECT_EQ(history, "init dispose init ");
}

struct Chore final : Task {
    tf::Routine Execute() override {
        history += "start ";
        co_await tf::NextFrame();
    }
    void OnTaskFinish() override { history += "finish "; }
};

TEST(WorkFlow, RunsTasksOneAfterTheOtherAndEndsWithTheQueue) {
    history.clear();
    tf::World world;
    tf::Node::Create("GameApp");
    WorkFlow& flow = WorkFlow::GetInstance();
    flow.AddTask(std::make_shared<Chore>());
    EXPECT_EQ(flow.AddTask(nullptr), nullptr);
    flow.AddTask(std::make_shared<Chore>());
    WorkFlow::GetInstance().StartFlow();
    EXPECT_EQ(history, "");
    for (int frame = 0; frame < 20; ++frame) {
        // By frame 10 both chores are done and the flow has ended, so this third one does not
        // start.
        if (frame == 10) flow.AddTask(std::make_shared<Chore>());
        world.Step(0);
    }
    EXPECT_EQ(history, "start finish start finish ");
}

TEST(ReadOnlyDictionary, ShowsTheOwnersChangesAndRefusesItsOwn) {
    std::map<int, int> map;
    ReadOnlyDictionary view(map);
    map[1] = 2;
    EXPECT_THAT([&] { view.Clear(); },
                testing::ThrowsMessage<std::logic_error>(testing::StrEq("This dictionary is read-only")));
    EXPECT_TRUE(view.Contains({1, 2}));
    std::pair<int, int> copy[2] = {};
    view.CopyTo(copy, 1);
    EXPECT_EQ(copy[1], std::pair(1, 2));
    // Index 2 leaves no room in an array of two for the single entry.
    EXPECT_THROW(view.CopyTo(copy, 2), std::out_of_range);
}

}  // namespace
