/*
 * Starts SDL's video subsystem and opens a window with an OpenGL ES 2 context, throwing with SDL's
 * own error text when a step fails. A VideoDriver has to be made before a GlWindow and outlive it,
 * because the window is destroyed through SDL.
 */
#include "platform/host/gl_window.h"

#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

namespace tf {
namespace {

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// Mesa holds some memory in global variables. Were it unloaded with the window, a leak checker would report that.
void KeepMesaLoaded() {
    std::vector<std::string> libraries;
    dl_iterate_phdr(
        [](dl_phdr_info* library, size_t, void* list) {
            static_cast<std::vector<std::string>*>(list)->push_back(library->dlpi_name);
            return 0;
        },
        &libraries);
    for (const std::string& path : libraries) {
        if (!path.ends_with("_dri.so") && path.find("_mesa.so") == std::string::npos) continue;
        // RTLD_NOLOAD loads nothing new, and RTLD_NODELETE makes a library that is already loaded
        // stay until the process ends, so the handle need not be kept.
        dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

VideoDriver::VideoDriver(const char* name) {
    // The override priority beats the SDL_VIDEODRIVER environment variable, and the reset below
    // limits the hint to this one start.
    if (name) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name, SDL_HINT_OVERRIDE);
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (result != 0) Fail("cannot start the video driver");
}

VideoDriver::~VideoDriver() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

GlWindow::GlWindow(const std::string& title, int width, int height, uint32_t flags)
    : window_(nullptr, SDL_DestroyWindow), context_(nullptr, SDL_GL_DeleteContext) {
    // SDL uses these attributes when it creates the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                   flags | SDL_WINDOW_OPENGL));
    if (!window_) Fail("cannot open a window");
    context_.reset(SDL_GL_CreateContext(window_.get()));
    if (!context_) Fail("cannot start OpenGL ES 2");
    // Comes last because the graphics driver's libraries have been loaded by then and can be
    // found.
    KeepMesaLoaded();
}

}  // namespace tf
