/*
 * Checks when coroutines run and stop relative to frames and owners, and how a background thread's
 * results reach the main thread. The routines write their progress into the shared story, which
 * Told() returns and empties.
 */
#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>

#include "platform/scene/routine.h"
#include "platform/scene/worker.h"
#include "tests/platform/scene/scene_fixture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using RoutineTest = SceneTest;
using WorkerTest = SceneTest;

Routine Inner(bool fail) {
    co_await Seconds(0.5f);
    if (fail) throw std::runtime_error("broken");
    story += "inner ";
}

Routine Outer(bool fail) {
    story += "first ";
    co_await EndOfFrame();
    story += "end ";
    co_await Inner(fail);
    story += "last ";
}

TEST_F(RoutineTest, ARoutineStartsAtOnceAndEndsWithItsOwner) {
    const Scope lasting;
    const auto running = StartRoutine(lasting, Outer(false));
    EXPECT_EQ(Told(), "first ");
    // The inner half second counts only from the first end of frame, so it is not yet over when
    // Pass returns; one more frame completes it.
    Pass(0.5f);
    EXPECT_EQ(Told(), "end ");
    Frame();
    EXPECT_EQ(Told(), "inner last ");
    EXPECT_FALSE(running);

    // The temporary scope dies with this statement, so its routine gets no further than "first ".
    StartRoutine(Scope(), Outer(false));
    Node& sleeper = Node::Create("sleeper");
    sleeper.Add<Component>().StartRoutine(Outer(false));
    // Deactivating the node ends the routine for good, and activating it again does not resume it.
    sleeper.SetActive(false);
    sleeper.SetActive(true);
    StartRoutine(lasting, Outer(true));
    Pass(1);
    EXPECT_EQ(Told(), "first first first end ");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken")));
}

TEST_F(WorkerTest, TheWorkersAnswerAndLogArriveOnTheMainThread) {
    Worker& worker = Use<Worker>();
    std::atomic<bool> posted = false;
    // Needs no atomic, because the callback that writes it runs on the main thread within Frame().
    std::thread::id answeredOn;
    worker.RunInBackground([&] {
        LogWarning("from afar");
        worker.RunOnMainThread([&] { answeredOn = std::this_thread::get_id(); });
        posted = true;
    });
    while (!posted) std::this_thread::yield();
    EXPECT_THAT(log.problems, ElementsAre());
    Frame();
    EXPECT_EQ(answeredOn, std::this_thread::get_id());
    EXPECT_THAT(log.problems, ElementsAre("from afar"));
}

// A check of a download may run for a minute; the game must not wait for it to quit.
TEST(WorkerEnd, TheWorldsEndStopsTheActionInProgressThatHeedsIt) {
    // Both flags are declared outside the block, so they outlive the world and the action that
    // writes to them.
    std::atomic<bool> started = false;
    std::atomic<bool> stopped = false;
    {
        const World world;
        Use<Worker>().RunInBackground([&] {
            started = true;
            // The deadline turns a missing stop request into a failed check instead of a test that
            // hangs.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!Worker::Ending().stop_requested() && std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = Worker::Ending().stop_requested();
        });
        while (!started) std::this_thread::yield();
    }
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace tf
