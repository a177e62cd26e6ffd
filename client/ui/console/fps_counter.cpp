/*
 * Counts frames and sums their time, and turns the two into a rate and a mean frame time once the
 * countdown has run out.
 */
#include "client/ui/console/fps_counter.h"

#include "platform/base/log.h"

namespace DBG {

FpsCounter::FpsCounter(float fpsUpdateInterval) {
    if (fpsUpdateInterval > 0.0f) {
        fpsUpdateInterval_ = fpsUpdateInterval;
    } else {
        tf::LogError("Fps counter update interval is invalid");
    }
}

void FpsCounter::Update(float unscaledDeltaTime) {
    ++frames_;
    deltaTime_ += unscaledDeltaTime;
    timeLeft_ -= unscaledDeltaTime;
    if (timeLeft_ > 0.0f || deltaTime_ <= 0.0f) return;
    fps_ = static_cast<int>(static_cast<float>(frames_) / deltaTime_);
    msecs_ = deltaTime_ / static_cast<float>(frames_) * 1000.0f;
    frames_ = 0;
    deltaTime_ = 0.0f;
    // Adding keeps the overshoot: a reading taken 0.1 s late makes the next due 0.1 s sooner.
    timeLeft_ += fpsUpdateInterval_;
}

}  // namespace DBG
