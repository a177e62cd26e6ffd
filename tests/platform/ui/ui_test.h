// The fixture of the UI toolkit's tests.
#pragma once

#include <gmock/gmock.h>

#include "tests/platform/fixtures/log_capture.h"
#include "tests/platform/fixtures/pictures.h"
#include "tests/platform/fixtures/ui_stage.h"

namespace tf {

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::Click, testing_support::Drag, testing_support::Point, testing_support::MiddleOf;
using testing_support::CountColor, testing_support::HasColor, testing_support::Photographer;
using testing_support::Frames, testing_support::Strike, testing_support::Type;

// Fixture for a UI stage whose log is watched. The destructor's body runs while the log and the
// stage still exist, so any problem left over fails the test; a test that expects one has to take
// it out first.
class UiTest : public testing::Test, public testing_support::UiStage {
protected:
    ~UiTest() override { EXPECT_THAT(log.problems, IsEmpty()); }

    // Rounds the two corners rather than the size, so that tests can compare whole pixels with
    // plain equality.
    static Rect OnScreen(Node& node) {
        const UiRect& rect = UiRect::Of(node);
        return Rect::Between(glm::round(rect.ToScreen(rect.Area().Min())),
                             glm::round(rect.ToScreen(rect.Area().Max())));
    }

    testing_support::LogCapture log;
};

// GoogleTest finds this by the namespace of Rect and uses it to print the numbers in failure
// messages.
inline void PrintTo(const Rect& rect, std::ostream* out) {
    *out << rect.x << ", " << rect.y << ", " << rect.width << " x " << rect.height;
}

}  // namespace tf
