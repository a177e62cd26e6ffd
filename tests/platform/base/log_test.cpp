#include "platform/base/log.h"

#include <gmock/gmock.h>

#include "tests/platform/fixtures/log_capture.h"

namespace {

using testing::ElementsAre;

// A terminal shows what the game reports; the listeners, such as the on-screen console, get its traces too.
TEST(PlatformLog, DebuggingLinesReachTheListenersButNotStandardError) {
    const testing_support::LogCapture log;
    testing::internal::CaptureStderr();
    tf::LogDebug("[debug] traced");
    tf::LogInfo("reported");
    tf::LogWarning("warned");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "reported\nwarned\n");
    EXPECT_THAT(log.lines, ElementsAre("[debug] traced", "reported", "warned"));
    EXPECT_THAT(log.problems, ElementsAre("warned"));
}

}  // namespace
