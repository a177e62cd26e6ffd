// A stage that knows the components of motion, with the unit squares "@red" and "@blue".
#pragma once

#include "platform/assets/bundle.h"
#include "platform/motion/motion.h"
#include "platform/render/picture.h"
#include "platform/render/render_system.h"
#include "platform/storage/files.h"
#include "platform/ui/ui.h"
#include "tests/platform/fixtures/stage.h"
#include "tests/support/folders.h"

namespace tf {

// The sprites are written and their bundle opened by the member initialisers, before the
// constructor's body registers the components; both are done when a test begins.
class MotionTest : public testing_support::StageTest {
protected:
    MotionTest() {
        RegisterRenderComponents();
        RegisterUiComponents();
        RegisterMotionComponents();
    }

private:
    // Returns the path it was given, so that the bundle can be written and opened in one
    // initialiser. Eight pixels at 8 per unit make each sprite one unit wide.
    static std::filesystem::path WriteSprites(const std::filesystem::path& file) {
        const ArchiveEntry entries[] = {
            {"red.png", EncodePng(Picture(8, 8, {255, 0, 0, 255}))},
            {"blue.png", EncodePng(Picture(8, 8, {0, 0, 255, 255}))},
            {"red.sprite", R"({"texture": "@red", "rect": [0, 0, 8, 8], "pixelsPerUnit": 8})"},
            {"blue.sprite", R"({"texture": "@blue", "rect": [0, 0, 8, 8], "pixelsPerUnit": 8})"},
        };
        files::Write(file, MakeArchive(entries));
        return file;
    }

    // Must precede the bundle, which is written into this folder and is destroyed before it.
    testing_support::TempFolder folder_;
    Bundle sprites_{WriteSprites(folder_ / "sprites.bundle")};
};

}  // namespace tf
