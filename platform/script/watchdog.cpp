#include "platform/script/watchdog.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include <lauxlib.h>
#include <lua.h>
#include <pthread.h>

#include "platform/script/lua_state.h"

namespace tf::lua {
namespace {

using std::chrono::nanoseconds;

// Default ignored, so that one sent by anyone else harms nothing, and used by none of the libraries we link.
constexpr int kStopSignal = SIGURG;

// How often the watching thread looks: a quarter of the budget, within these bounds.
constexpr nanoseconds kShortestLook = std::chrono::milliseconds(1);
constexpr nanoseconds kLongestLook = std::chrono::milliseconds(100);

// Who touches what, and why that is safe:
// - The watched thread alone writes `running`, `call` and `budget`, and it alone calls lua_sethook: from its own code,
//   or from the signal handler, which runs on it, between two of its instructions. Lua allows lua_sethook in a
//   handler; called from another thread, it would race with the interpreter. Each of these calls arms the same hook
//   with the same count, so one that interrupts another leaves it armed; the one place that disarms checks again
//   afterwards (Stop).
// - The watching thread reads `call` and `budget`, and writes `stop` before it sends the signal. It never touches a
//   Lua state. It also reads `untimed`, which the watched thread alone writes, with plain stores and no clock, as a
//   fast-forward calls back into the scripts often: a look that finds untimed work under way counts nothing of what
//   the thread did since the look before. Such work is thus told apart by samples, a look's length each.
// - The fields are lock-free atomics, which a handler may use. The watched thread stores with release, so that the
//   watching thread, and the handler, see `running` and `budget` before the `call` that they belong to; a signal
//   fence keeps its loads of `stop` after its stores, where the handler could come in between. On x86 each of these
//   is a plain move.
// - A call's number is never used again, so that a stop meant for a call that has ended, or a signal that comes late,
//   matches nothing, and the handler does nothing between calls. While `call` is not 0, `running` is a live Lua
//   thread: a state's main thread during a call into it, or a coroutine while it is resumed, both reachable until
//   the RunningOn that noted them ends.
// - The watching thread sends the signal to the watched thread only while that one is in a call, so alive. States are
//   opened and used on the main thread; one opened elsewhere while another is open is not watched.
// - The signal may cut short a system call that C++ makes inside the call (SA_RESTART restarts most of them), once
//   for each budget that the call runs past its own, and only in a call that has already run for its whole budget.
struct Watched {
    std::atomic<pthread_t> owner{};
    std::atomic<lua_State*> running{nullptr};
    // The number of the outermost call in progress, 0 between calls.
    std::atomic<uint64_t> call{0};
    std::atomic<int64_t> budget{0};  // nanoseconds of processor time
    // The call that has run past its budget.
    std::atomic<uint64_t> stop{0};
    // Work that the scripts asked for and that has a bound of its own (UntimedWork): how deep it is nested now, and
    // whatever it takes of processor time, which no call's budget counts.
    std::atomic<int> untimed{0};
    uint64_t calls = 0;  // the watched thread's alone
};
static_assert(std::atomic<pthread_t>::is_always_lock_free && std::atomic<lua_State*>::is_always_lock_free &&
              std::atomic<uint64_t>::is_always_lock_free && std::atomic<int64_t>::is_always_lock_free);
constinit Watched watched;

nanoseconds ProcessorTime(clockid_t clock) {
    timespec time{};
    if (clock_gettime(clock, &time) != 0) return {};
    return std::chrono::seconds(time.tv_sec) + nanoseconds(time.tv_nsec);
}

bool StopRequested() {
    const uint64_t call = watched.call.load(std::memory_order_acquire);
    return call != 0 && watched.stop.load(std::memory_order_acquire) == call;
}

void Stop(lua_State* thread, lua_Debug*);
void ArmIfStopped(lua_State* thread);

// A count of 1 stops at the next instruction, and again at each one after it, so that a pcall in a loop cannot hold
// the stop back; the error handlers in between are C.
void Arm(lua_State* thread) {
    lua_sethook(thread, &Stop, LUA_MASKCOUNT, 1);
}

void Stop(lua_State* thread, lua_Debug*) {
    if (StopRequested()) {
        luaL_where(thread, 0);
        lua_pushstring(thread, StoppedCallError().c_str());
        lua_concat(thread, 2);
        lua_error(thread);
    }
    // A hook left from an earlier call.
    lua_sethook(thread, nullptr, 0, 0);
    ArmIfStopped(thread);
}

// After the thread has changed what the handler would arm.
void ArmIfStopped(lua_State* thread) {
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (StopRequested()) Arm(thread);
}

void Interrupt(int) {
    if (!StopRequested()) return;
    if (lua_State* thread = watched.running.load(std::memory_order_acquire)) Arm(thread);
}

// The coroutine functions below answer as Lua's own, and raise the same errors at the same places: each is the
// function that the script called, so that the position an error names is the script's line, and each resumes with
// one level of C, so that coroutines nest as deep as with Lua's own. They only add the note of the coroutine run.

// Resumes `thread` with the `arguments` values on top of the stack, and moves what it yields or returns there: answers
// how many, or -1 with the error in their place.
int ResumeNoting(lua_State* state, lua_State* thread, int arguments) {
    if (!lua_checkstack(thread, arguments)) {
        lua_pushliteral(state, "too many arguments to resume");
        return -1;
    }
    lua_xmove(state, thread, arguments);
    int results = 0;
    int status = LUA_OK;
    {
        const RunningOn running(thread);
        status = lua_resume(thread, state, arguments, &results);
    }
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_xmove(thread, state, 1);
        return -1;
    }
    if (!lua_checkstack(state, results + 1)) {
        lua_pop(thread, results);
        lua_pushliteral(state, "too many results to resume");
        return -1;
    }
    lua_xmove(thread, state, results);
    return results;
}

// Closes what the coroutine left to close, and answers as lua_resetthread.
int CloseNoting(lua_State* thread) {
    const RunningOn running(thread);
    return lua_resetthread(thread);
}

lua_State* CoroutineArgument(lua_State* state) {
    lua_State* thread = lua_tothread(state, 1);
    luaL_argexpected(state, thread, 1, "thread");
    return thread;
}

int Resume(lua_State* state) {
    lua_State* thread = CoroutineArgument(state);
    const int results = ResumeNoting(state, thread, lua_gettop(state) - 1);
    lua_pushboolean(state, results >= 0);
    lua_insert(state, results >= 0 ? -(results + 1) : -2);
    return results >= 0 ? results + 1 : 2;
}

// A wrapped coroutine, the upvalue: an error in it is closed and raised again, with the caller's position.
int ResumeWrapped(lua_State* state) {
    lua_State* thread = lua_tothread(state, lua_upvalueindex(1));
    const int results = ResumeNoting(state, thread, lua_gettop(state));
    if (results >= 0) return results;
    int status = lua_status(thread);
    if (status != LUA_OK && status != LUA_YIELD) {
        status = CloseNoting(thread);
        lua_xmove(thread, state, 1);
    }
    if (status != LUA_ERRMEM && lua_type(state, -1) == LUA_TSTRING) {
        luaL_where(state, 1);
        lua_insert(state, -2);
        lua_concat(state, 2);
    }
    return lua_error(state);
}

int Wrap(lua_State* state) {
    luaL_checktype(state, 1, LUA_TFUNCTION);
    lua_State* thread = lua_newthread(state);
    lua_pushvalue(state, 1);
    lua_xmove(state, thread, 1);
    lua_pushcclosure(state, ResumeWrapped, 1);
    return 1;
}

int Close(lua_State* state) {
    lua_State* thread = CoroutineArgument(state);
    lua_Debug level;
    if (thread == state) return luaL_error(state, "cannot close a running coroutine");
    if (lua_status(thread) == LUA_OK && lua_getstack(thread, 0, &level)) {
        return luaL_error(state, "cannot close a normal coroutine");
    }
    if (CloseNoting(thread) == LUA_OK) {
        lua_pushboolean(state, 1);
        return 1;
    }
    lua_pushboolean(state, 0);
    lua_xmove(thread, state, 1);
    return 2;
}

}  // namespace

class Watchdog {
public:
    Watchdog() {
        pthread_getcpuclockid(pthread_self(), &clock_);
        watched.owner = owner_;
        thread_ = std::thread([this] { Watch(); });
    }
    ~Watchdog() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    // A call is timed from the first look that finds it, so that it may run up to one look longer than its budget.
    void Watch() {
        uint64_t seen = 0;
        nanoseconds counted{};
        nanoseconds lastLook = ProcessorTime(clock_);
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::clamp(nanoseconds(watched.budget) / 4, kShortestLook, kLongestLook));
            const uint64_t call = watched.call;
            const nanoseconds now = ProcessorTime(clock_);
            const nanoseconds since = now - std::exchange(lastLook, now);
            if (stopping_ || call == 0) continue;
            if (call != seen) {
                seen = call;
                counted = {};
                continue;
            }
            if (watched.untimed == 0) counted += since;
            // Sent again after each further budget, should the stopped call still run: a signal that comes just as
            // Lua turns a frame's hook check off, once the hook of an earlier call has removed itself, is lost.
            if (counted >= nanoseconds(watched.budget)) {
                counted = {};
                watched.stop = call;
                pthread_kill(owner_, kStopSignal);
            }
        }
    }

    const pthread_t owner_ = pthread_self();
    clockid_t clock_{};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread thread_;
};

std::shared_ptr<Watchdog> WatchCalls() {
    static std::mutex mutex;
    static std::weak_ptr<Watchdog> current;
    const std::lock_guard lock(mutex);
    if (auto live = current.lock()) return live;
    static const bool handled = [] {
        struct sigaction action {};
        action.sa_handler = &Interrupt;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        return sigaction(kStopSignal, &action, nullptr) == 0;
    }();
    (void)handled;
    auto made = std::make_shared<Watchdog>();
    current = made;
    return made;
}

// A call from C++ back into the scripts, made from untimed work, is timed again for as long as it runs: a script's
// callback inside a bonus's fast-forward may loop without end too.
int SuspendUntimed() {
    const int depth = watched.untimed.load(std::memory_order_relaxed);
    if (depth != 0) watched.untimed.store(0, std::memory_order_release);
    return depth;
}

void ResumeUntimed(int depth) {
    watched.untimed.store(depth, std::memory_order_release);
}

RunningOn::RunningOn(lua_State* thread, nanoseconds budget) {
    if (!thread || !pthread_equal(pthread_self(), watched.owner.load(std::memory_order_relaxed))) return;
    previous_ = watched.running.load(std::memory_order_relaxed);
    outermost_ = previous_ == nullptr;
    // Lua code that runs outside any call, as finalisers do while a state closes.
    if (outermost_ && budget == nanoseconds::zero()) return;
    noted_ = true;
    if (budget != nanoseconds::zero()) untimed_ = SuspendUntimed();
    watched.running.store(thread, std::memory_order_release);
    if (outermost_) {
        watched.budget.store(budget.count(), std::memory_order_release);
        watched.call.store(++watched.calls, std::memory_order_release);
    } else {
        ArmIfStopped(thread);
    }
}

RunningOn::~RunningOn() {
    if (!noted_) return;
    watched.running.store(previous_, std::memory_order_release);
    if (outermost_) {
        watched.call.store(0, std::memory_order_release);
    } else {
        ArmIfStopped(previous_);
    }
    if (untimed_ != 0) ResumeUntimed(untimed_);
}

bool CallStopped() {
    return StopRequested();
}

bool CallInProgress() {
    return watched.call.load(std::memory_order_relaxed) != 0;
}

std::string StoppedCallError() {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(watched.budget) * 1e-9);
    return std::string("ran for more than ") + seconds + " s of processor time without returning";
}

void WatchLibraries(lua_State* state) {
    const luaL_Reg functions[] = {{"resume", Resume}, {"wrap", Wrap}, {"close", Close}, {nullptr, nullptr}};
    lua_getglobal(state, "coroutine");
    luaL_setfuncs(state, functions, 0);
    lua_pop(state, 1);
    GuardMessageHandlers(state);
}

}  // namespace tf::lua

namespace tf {

UntimedWork::UntimedWork() {
    using lua::watched;
    if (!pthread_equal(pthread_self(), watched.owner.load(std::memory_order_relaxed))) return;
    noted_ = true;
    watched.untimed.store(watched.untimed.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

UntimedWork::~UntimedWork() {
    using lua::watched;
    if (!noted_) return;
    watched.untimed.store(watched.untimed.load(std::memory_order_relaxed) - 1, std::memory_order_release);
}

}  // namespace tf
