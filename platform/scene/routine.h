// Work that spreads over frames, written as a coroutine:
//
//     Routine Blink(Handle<Node> lamp) {
//         co_await Seconds(0.5f);
//         if (lamp) lamp->SetActive(false);
//     }
//
// Take parameters by value. In a co_await expression let lambdas capture by reference only, and name any braced
// aggregate first: GCC 12 destroys such temporaries twice.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

#include "platform/base/object.h"

namespace tf {

class RunningRoutine;

// A routine that has not started. Start it with StartRoutine, or co_await it to run it inside another.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct ReturnToCaller : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) noexcept { return frame.promise().caller; }
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RunningRoutine* running = nullptr;
        std::coroutine_handle<> caller = std::noop_coroutine();
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    bool await_ready() const { return false; }
    Frame await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class RunningRoutine;
    explicit Routine(Frame frame) : frame_(frame) {}

    Frame frame_;
};

// What a routine waits for.
class [[nodiscard]] Wait {
public:
    explicit Wait(std::function<bool()> isOver, bool atEndOfFrame = false)
        : isOver_(std::move(isOver)), atEndOfFrame_(atEndOfFrame) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Frame frame);
    void await_resume() const {}

private:
    friend class RunningRoutine;

    std::function<bool()> isOver_;
    bool atEndOfFrame_;
};

// A started routine. Handles to it become null when it finishes or is stopped.
class RunningRoutine final : public Object {
public:
    RunningRoutine(const Object& owner, Routine routine);

    // A routine that stops itself runs on to its next co_await.
    void Stop();

private:
    friend class Routine;
    friend class RoutineRunner;
    friend class Wait;

    bool IsOver() const { return stopped_ || !owner_; }
    void Resume();
    void ResumeIfDue(bool endOfFrame);

    Handle<const Object> owner_;
    Routine routine_;
    Routine::Frame waiting_;
    const Wait* wait_ = nullptr;  // lives in the waiting frame
    long waitingSinceFrame_ = 0;
    bool stopped_ = false;
};

// Runs the first step before returning. The routine ends with `owner`; an exception in it is logged.
Handle<RunningRoutine> StartRoutine(const Object& owner, Routine routine);

// All but EndOfFrame resume after the updates of a later frame.
Wait NextFrame();
Wait Seconds(float seconds);
Wait Until(std::function<bool()> condition);
Wait Finished(Handle<RunningRoutine> routine);
Wait EndOfFrame();

}  // namespace tf
