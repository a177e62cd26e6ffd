// An SDL window with a current OpenGL ES 2 context, as both hosts need it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace tf {

// Keeps SDL's video subsystem running.
class VideoDriver {
public:
    // Null lets SDL choose. Throws std::runtime_error.
    explicit VideoDriver(const char* name);
    ~VideoDriver();
    VideoDriver(const VideoDriver&) = delete;
    VideoDriver& operator=(const VideoDriver&) = delete;
};

class GlWindow {
public:
    // `flags` are SDL's. Throws std::runtime_error.
    GlWindow(const std::string& title, int width, int height, uint32_t flags);

    SDL_Window* Get() const { return window_.get(); }

private:
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
};

}  // namespace tf
