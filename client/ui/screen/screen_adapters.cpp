/*
 * Stretches a design resolution in one direction until it has the screen's aspect ratio, so the
 * whole design still fits. The camera derives its orthographic size from the adapted height and
 * then calls its listeners; the canvas hands the adapted size to its scaler.
 */
#include "client/ui/screen/screen_adapters.h"

#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"

namespace {

bool IsScreenTallerThan(tf::Vec2 design) {
    return tf::Screen::Size().y / tf::Screen::Size().x > design.y / design.x;
}

tf::Vec2 WithScreensShape(tf::Vec2 design) {
    const tf::Vec2 screen = tf::Screen::Size();
    // For a design of 1080 by 1920, a screen of 1440 by 3200 gives 1080 by 2400, and one of 1536
    // by 2048 gives 1440 by 1920.
    if (IsScreenTallerThan(design)) return {design.x, screen.y / (screen.x / design.x)};
    return {screen.x / (screen.y / design.y), design.y};
}

}  // namespace

void ScreenAdapterCamera::Fields(tf::FieldList& fields) {
    fields("designResolutionSize", designResolutionSize)("designScaleMultiper", designScaleMultiper);
}

void ScreenAdapterCamera::RegisterCameraAdaptCompleteListener(const tf::Object* owner,
                                                              CameraSizeAdaptCompleteDelegate onComplete) {
    if (onComplete) onCameraSizeAdaptComplete.Add(owner, std::move(onComplete));
}

void ScreenAdapterCamera::OnStart() {
    designResolutionSize = WithScreensShape(designResolutionSize);
    const tf::Handle camera = node().Get<tf::Camera>();
    // An orthographic size is half the height of the view, in world units.
    camera->orthographicSize = designResolutionSize.y * 0.5f * designScaleMultiper / tf::kPixelsPerUnit;
    onCameraSizeAdaptComplete();
}

void ScreenAdapterCanvas::OnStart() {
    const tf::Handle scaler = node().Get<tf::CanvasScaler>();
    scaler->scaleWithScreen = true;
    // Chosen before the reference resolution is replaced, since that then has the screen's own
    // shape. 0 follows the width, 1 the height.
    scaler->matchWidthOrHeight = IsScreenTallerThan(scaler->referenceResolution) ? 0.0f : 1.0f;
    scaler->referenceResolution = WithScreensShape(scaler->referenceResolution);
}
