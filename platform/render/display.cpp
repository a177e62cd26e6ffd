/*
 * Draws the world by letting the RenderSystem fill one draw list, kept from frame to frame, which
 * the GL backend then renders into the viewport that the host gives.
 */
#include "platform/render/display.h"

#include "platform/host/host.h"
#include "platform/render/gl/gl_backend.h"
#include "platform/render/render_system.h"

namespace tf {

Display::Display(Host& host) : host_(host), list_(std::make_unique<DrawList>()) {
    // A driver that cannot draw should fail here, and not once in every frame.
    if (host_.IsWatched()) Draw();
    Use<RenderSystem>().frameSettled.Add(this, [this] {
        if (!host_.IsWatched()) return;
        Draw();
        host_.Present();
    });
}

Display::~Display() = default;

Picture Display::Capture() {
    const Rect viewport = Draw();
    return backend_->ReadPixels(viewport);
}

Rect Display::Draw() {
    const Rect viewport = host_.BeginDrawing();
    // Made at the first drawing, once the host has begun it. Capture relies on Draw having made
    // it.
    if (!backend_) backend_ = std::make_unique<GlBackend>();
    RenderSystem& system = Use<RenderSystem>();
    // The exchange empties the system's list, so a shader is handed over once.
    for (const auto& shader : std::exchange(system.shadersToWarmUp, {})) backend_->Compile(shader);
    system.Collect(*list_);
    backend_->Draw(*list_, viewport);
    return viewport;
}

}  // namespace tf
