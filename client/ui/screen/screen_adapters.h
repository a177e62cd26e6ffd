// Fit cameras and canvases to the screen's shape by making the design wider or higher; once, on their first frame.
#pragma once

#include <functional>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

// On an orthographic camera.
class ScreenAdapterCamera final : public tf::Component {
public:
    using CameraSizeAdaptCompleteDelegate = std::function<void()>;

    // Pixels; from the first frame on, the adapted size.
    tf::Vec2 designResolutionSize{1080.0f, 1920.0f};
    float designScaleMultiper = 1.0f;
    tf::Event<> onCameraSizeAdaptComplete;

    // A listener is known by its owner. One that comes after the first frame is never called.
    void RegisterCameraAdaptCompleteListener(const tf::Object* owner, CameraSizeAdaptCompleteDelegate onComplete);
    void RemoveCameraAdaptCompleteListener(const tf::Object* owner) { onCameraSizeAdaptComplete.Remove(owner); }

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
};

// On a canvas with a scaler.
class ScreenAdapterCanvas final : public tf::Component {
private:
    void OnStart() override;
};
