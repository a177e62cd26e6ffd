/*
 * Runs coroutines from one system: StartRoutine wraps a Routine in a RunningRoutine, takes its
 * first step at once and keeps it in a list. A co_await on a Wait notes the innermost frame, the
 * Wait and the frame number there, and a later Run resumes from that point once the wait is over.
 * An awaited Routine shares its caller's RunningRoutine, so a nested chain is one entry.
 */
#include "platform/scene/routine.h"

#include <memory>
#include <vector>

#include "platform/base/log.h"
#include "platform/scene/world.h"

namespace tf {

class RoutineRunner final : public System {
public:
    Handle<RunningRoutine> Start(const Object& owner, Routine routine) {
        RunningRoutine& running = *routines_.emplace_back(std::make_unique<RunningRoutine>(owner, std::move(routine)));
        // Taken before the first step, so a routine that finishes within that step gives back a
        // null handle.
        Handle<RunningRoutine> handle = running;
        running.Resume();
        return handle;
    }

    void Run(Phase phase) override {
        if (phase != Phase::Routines && phase != Phase::EndOfFrame) return;
        // Routines start others, so the list grows meanwhile.
        for (size_t i = 0, count = routines_.size(); i < count; ++i) {
            routines_[i]->ResumeIfDue(phase == Phase::EndOfFrame);
        }
        // Stop only marks a routine, which may be stopping itself in the middle of a step; its
        // frame is freed here, after the loop.
        std::erase_if(routines_, [](const auto& routine) { return routine->IsOver(); });
    }

private:
    std::vector<std::unique_ptr<RunningRoutine>> routines_;
};

Routine::Frame Routine::await_suspend(Frame caller) {
    frame_.promise().caller = caller;
    frame_.promise().running = caller.promise().running;
    return frame_;
}

void Routine::await_resume() const {
    if (frame_.promise().error) std::rethrow_exception(frame_.promise().error);
}

void Wait::await_suspend(Routine::Frame frame) {
    RunningRoutine& running = *frame.promise().running;
    running.waiting_ = frame;
    running.wait_ = this;
    running.waitingSinceFrame_ = Time().frame;
}

RunningRoutine::RunningRoutine(const Object& owner, Routine routine)
    : owner_(owner), routine_(std::move(routine)), waiting_(routine_.frame_) {
    waiting_.promise().running = this;
}

void RunningRoutine::Stop() {
    stopped_ = true;
    ExpireHandles();
}

void RunningRoutine::Resume() {
    wait_ = nullptr;
    waiting_.resume();
    if (!routine_.frame_.done()) return;
    Stop();
    Guarded("a routine", [this] { routine_.await_resume(); });
}

void RunningRoutine::ResumeIfDue(bool endOfFrame) {
    if (IsOver() || !wait_ || wait_->atEndOfFrame_ != endOfFrame) return;
    // Without this, a NextFrame awaited in frame 7 before the Routines phase would end in frame 7.
    if (!endOfFrame && waitingSinceFrame_ == Time().frame) return;
    bool due = true;
    // A condition that throws leaves `due` true, and a condition may stop its own routine, so
    // IsOver is asked again before resuming.
    if (wait_->isOver_ && !Guarded("a routine's condition", [&] { due = wait_->isOver_(); })) Stop();
    if (due && !IsOver()) Resume();
}

Handle<RunningRoutine> StartRoutine(const Object& owner, Routine routine) {
    return Use<RoutineRunner>().Start(owner, std::move(routine));
}

Wait NextFrame() {
    return Wait(nullptr);
}

Wait Seconds(float seconds) {
    // Made at 2.0 with 0.5, it ends in the first Routines phase at 2.5 or later.
    return Wait([end = Time().now + seconds] { return Time().now >= end; });
}

Wait Until(std::function<bool()> condition) {
    return Wait(std::move(condition));
}

Wait Finished(Handle<RunningRoutine> routine) {
    return Wait([routine = std::move(routine)] { return !routine; });
}

Wait EndOfFrame() {
    return Wait(nullptr, /*atEndOfFrame=*/true);
}

}  // namespace tf
