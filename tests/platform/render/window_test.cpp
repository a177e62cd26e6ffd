/*
 * Runs a real window on a virtual desktop, resizes it, and sends it clicks, wheel turns and keys.
 * Events arrive some frames later, so each step is followed by running frames until its effect is
 * seen.
 */
#include "platform/host/input.h"
#include "tests/platform/fixtures/virtual_display.h"
#include "tests/platform/render/render_fixture.h"

namespace tf {
namespace {

using Window = RenderTest;

TEST_F(Window, DrawsAndTakesClicksAndKeysAfterItIsResized) {
    const testing_support::VirtualDisplay desktop;
    const auto host = MakeWindowHost("Window test");
    Display display(*host);
    const auto runUntil = [&](auto done) {
        // The limit turns an event that never arrives into a failure instead of an endless wait.
        for (int frame = 0; frame < 1200 && !done(); ++frame) world.Step(host->BeginFrame());
        return done();
    };
    AddSquare("#ff0000", 0, {1, 1});
    AddSquare("#ffffff", -1, {1.5f, 1}).mask = SpriteMask::Hide;

    // The screen is then 800 pixels wide, between bars of 100.
    ASSERT_TRUE(desktop.Do("search --sync --name 'Window test' windowmove 0 0 windowsize 1000 800 windowfocus"));
    ASSERT_TRUE(runUntil([&] { return host->BeginDrawing() == Rect{100, 0, 800, 800}; }));
    world.Step(host->BeginFrame());
    const Picture picture = display.Capture();
    // At double scale the red covers 500 to 700, and the hiding square takes away what lies from
    // 600 on. The captured picture leaves out the bars.
    EXPECT_TRUE(HasColor(picture, {550, 600}, "#ff0000"));
    EXPECT_TRUE(HasColor(picture, {650, 600}, "#000000"));

    ASSERT_TRUE(desktop.Do("mousemove 700 200 click 1"));
    ASSERT_TRUE(runUntil(Input::MousePressed));
    // Less the bar and halved: (700 - 100) / 2 = 300. The desktop counts y from the top: (800 -
    // 200) / 2 = 300.
    EXPECT_EQ(Input::MousePosition(), Vec2(300, 300));
    EXPECT_TRUE(runUntil(Input::MouseReleased));

    ASSERT_TRUE(desktop.Do("click 4"));
    EXPECT_TRUE(runUntil([] { return Input::Wheel() > 0; }));
    ASSERT_TRUE(desktop.Do("key Escape"));
    EXPECT_TRUE(runUntil([] { return Input::KeyReleased(Key::Escape); }));
    ASSERT_TRUE(desktop.Do("type q"));
    EXPECT_TRUE(runUntil([] { return !Input::Keystrokes().empty() && Input::Keystrokes()[0].text == "q"; }));
}

}  // namespace
}  // namespace tf
