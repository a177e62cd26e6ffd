// The world's thread for background work, and the way back from it to the main thread. The loading of sounds, the
// reading of a video and the scripts' watchdog keep threads of their own.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/scene/world.h"

namespace tf {

// Take Use<Worker>() on the main thread. Handles are not thread-safe, so actions must not hold any.
// When the world ends, the action in progress is waited for and the others are dropped.
class Worker final : public System {
public:
    using Action = std::function<void()>;

    // Actions run one at a time, in order.
    void RunInBackground(Action action);
    // From any thread; the action runs at the start of a later frame.
    void RunOnMainThread(Action action);
    // Inside an action: requested when the world ends, so that a long action may stop rather than hold up the end.
    static std::stop_token Ending();

    void Run(Phase phase) override;

private:
    void Work(const std::stop_token& stop);

    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Action> background_;
    std::deque<Action> mainThread_;
    std::jthread thread_;  // last, so that it is joined while the queues exist
};

}  // namespace tf
