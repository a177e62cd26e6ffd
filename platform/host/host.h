// Where frames come from and pictures go: a window, or nothing at all.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"

namespace tf {

// One at a time. The main loop is `world.Step(host->BeginFrame())`; a Display draws on the host meanwhile.
class Host {
public:
    virtual ~Host() = default;

    // Waits until the next frame is due, brings Input up to date, and returns the seconds that the frame covers.
    virtual float BeginFrame() = 0;
    // Whether anyone would see this frame.
    virtual bool IsWatched() const = 0;

    // Makes an OpenGL ES 2 context with a stencil buffer current, and returns where the logical screen lies in its
    // framebuffer, in pixels. Throws std::runtime_error when the machine cannot draw.
    virtual Rect BeginDrawing() = 0;
    virtual void Present() = 0;
};

// A resizable window. Closing it calls Application::Quit. Throws std::runtime_error when there is no display.
std::unique_ptr<Host> MakeWindowHost(const std::string& title);

// Needs no display. Every frame covers 1/60 s and nothing waits; pictures have the size of the logical screen.
std::unique_ptr<Host> MakeHeadlessHost();

}  // namespace tf
