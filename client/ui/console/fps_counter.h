// Measures the frame rate over an interval.
#pragma once

namespace DBG {

class FpsCounter {
public:
    // Seconds. An interval that is not above 0 is an error, and 1 is used.
    explicit FpsCounter(float fpsUpdateInterval = 1.0f);

    // The first call takes a reading at once.
    void Update(float unscaledDeltaTime);
    void Reset() { *this = FpsCounter(fpsUpdateInterval_); }

    int CurrentFps() const { return fps_; }
    // Milliseconds a frame.
    float CurrentMS() const { return msecs_; }

private:
    float fpsUpdateInterval_ = 1.0f;
    int frames_ = 0;
    float deltaTime_ = 0.0f;
    float timeLeft_ = 0.0f;
    int fps_ = 0;
    float msecs_ = 0.0f;
};

}  // namespace DBG
