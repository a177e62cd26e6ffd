// Stops a call into the scripts that runs far longer than any real one, with a Lua error, so that a loop without end
// in a callback costs its frame seconds, not the game. Shared by the sources of this folder only.
//
// Only the processor time of the thread that opened the first state counts, so that a suspended machine or a loaded
// one stops nothing. Lua code that runs outside any call from C++ is not watched, and finalisers are never stopped:
// Lua runs them with hooks switched off.
#pragma once

#include <chrono>
#include <memory>
#include <string>

struct lua_State;

namespace tf::lua {

// Held by every open state: the first starts the watching thread, and the last to close stops it.
class Watchdog;
std::shared_ptr<Watchdog> WatchCalls();

// Notes, for as long as it lives, that Lua code runs on `thread`, of a state opened on the watched thread. The
// outermost one, made with a budget, is a call that the watchdog times; inside it each one tells which Lua thread
// the stop must reach. A null thread notes nothing.
class RunningOn {
public:
    RunningOn(lua_State* thread, std::chrono::nanoseconds budget);
    explicit RunningOn(lua_State* thread) : RunningOn(thread, std::chrono::nanoseconds::zero()) {}
    ~RunningOn();
    RunningOn(const RunningOn&) = delete;
    RunningOn& operator=(const RunningOn&) = delete;

private:
    lua_State* previous_ = nullptr;
    bool noted_ = false;
    bool outermost_ = false;
    int untimed_ = 0;  // the untimed work that this call from C++ suspends
};

// Whether the call from C++ into the scripts that is in progress has run past its budget and is being stopped.
bool CallStopped();
// Whether a call from C++ into the scripts is in progress, which a new one would be made inside.
bool CallInProgress();
// The error of a stopped call, without its place.
std::string StoppedCallError();

// Has coroutine.resume, coroutine.wrap and coroutine.close note the thread they run, so that a loop without end in a
// coroutine is stopped too, and has xpcall pass a stopped call's error by its message handler, which Lua would run
// with the stop switched off.
void WatchLibraries(lua_State* state);
// The part of it that makes xpcall (xpcall.cpp).
void GuardMessageHandlers(lua_State* state);

}  // namespace tf::lua
