// The program's window on a virtual display, seen and driven as a player would: real mouse events and keys, and what
// the window shows.
#pragma once

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fmt/format.h>

#include "platform/host/screen.h"
#include "platform/render/picture.h"
#include "tests/support/folders.h"

namespace testing_support {

class XWindow {
public:
    // Waits for the window with this title on the display that DISPLAY names.
    explicit XWindow(const std::string& title) : display_(XOpenDisplay(nullptr), &XCloseDisplay) {
        if (!display_) throw std::runtime_error("cannot reach the X display");
        // A window that is not mapped yet, or already gone, cannot be grabbed; by default Xlib would end the test.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        TempFolder folder;
        const std::string command =
            fmt::format("timeout 60 xdotool search --sync --name '^{}$' >{}", title, (folder / "id").string());
        if (std::system(command.c_str()) != 0) throw std::runtime_error("no window called " + title);
        id_ = std::stoul(ReadFile(folder / "id"));
    }

    // Rows from the top, as Picture has them.
    tf::Picture Grab() const {
        const auto [width, height] = Size();
        tf::Picture picture(width, height);
        XImage* image = XGetImage(display_.get(), id_, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image) return picture;
        for (int row = 0; row < picture.height; ++row) {
            for (int x = 0; x < picture.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, row);
                picture.At(x, row) = {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8),
                                      static_cast<uint8_t>(pixel), 255};
            }
        }
        XDestroyImage(image);
        return picture;
    }

    // From a point of the logical screen (from the bottom left) to one of a grabbed picture, also from the bottom left.
    static tf::Vec2 ToPicture(int width, int height, tf::Vec2 point) {
        const tf::Rect area = tf::Letterbox(width, height);
        return tf::Vec2(area.x, area.y) + point / tf::Screen::Size() * tf::Vec2(area.width, area.height);
    }

    void Click(tf::Vec2 point) const { Do(fmt::format("{} click 1", MoveTo(point))); }

    void Drag(tf::Vec2 from, tf::Vec2 to) const {
        // Each step waits for a frame or two: the program takes one pointer event a frame.
        Do(fmt::format("{} sleep 0.1 mousedown 1 sleep 0.1 {} sleep 0.1 mouseup 1", MoveTo(from), MoveTo(to)));
    }

    // Through the keyboard, to the window under the pointer: the display has no window manager to give focus.
    void Press(const std::string& key) const { Do(fmt::format("{} key {}", MoveTo(tf::Screen::Size() / 2.0f), key)); }

private:
    std::pair<int, int> Size() const {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_.get(), id_, &attributes);
        return {attributes.width, attributes.height};
    }

    std::string MoveTo(tf::Vec2 point) const {
        const auto [width, height] = Size();
        const tf::Vec2 at = ToPicture(width, height, point);
        return fmt::format("mousemove --window {} {} {}", id_, static_cast<int>(at.x),
                           static_cast<int>(static_cast<float>(height) - 1 - at.y));
    }

    static void Do(const std::string& command) {
        if (std::system(("xdotool " + command).c_str()) != 0) throw std::runtime_error("xdotool " + command);
    }

    std::unique_ptr<Display, int (*)(Display*)> display_;
    unsigned long id_ = 0;
};

}  // namespace testing_support
