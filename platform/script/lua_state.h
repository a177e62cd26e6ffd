// One Lua interpreter. It loads source text only, never bytecode or native libraries.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/script/lua_value.h"

namespace tf {

class LuaModule;

namespace lua {
class Runtime;
}

// While one lives on the thread that runs the scripts, its processor time does not count against the budget of the
// call into them that is in progress (LimitCallTime): for C++ work that a script asks for and that has a bound of its
// own, such as opening a level or fast-forwarding a bonus, which may take seconds on the largest boards.
class UntimedWork {
public:
    UntimedWork();
    ~UntimedWork();
    UntimedWork(const UntimedWork&) = delete;
    UntimedWork& operator=(const UntimedWork&) = delete;

private:
    bool noted_ = false;
};

// Destroying it makes every LuaValue of it nil. That may happen inside a call from the script, which then runs on to
// its end.
class LuaState {
public:
    // Answers the source of a module, or nothing. It may change `name` to the one that tracebacks should show.
    using Loader = std::function<std::optional<std::string>(std::string& name)>;

    explicit LuaState(Loader loader = nullptr);
    ~LuaState();
    LuaState(const LuaState&) = delete;
    LuaState& operator=(const LuaState&) = delete;

    // For binding functions (see binder.h).
    LuaModule& Module();

    // Answers whether the text compiled and ran to its end; an error is logged with its traceback.
    bool Run(std::string_view source, std::string_view chunkName = "chunk");
    // The value of an expression; nil after an error.
    LuaValue Evaluate(std::string_view expression);
    LuaValue Global(std::string_view name);

    // One step of the collector, as for Lua's default of 8 kB of allocations, so that what scripts have let go of does
    // not linger while they allocate little. Answers whether it ended a round of collection.
    bool Tick();

    // What the state's allocations may come to, in bytes. It starts far above what a game's scripts hold, so that
    // only a script that grows without end meets it. Beyond it an allocation is Lua's "not enough memory" error.
    void LimitMemory(size_t bytes);
    // What one call from C++ into the state may take of processor time, coroutines and calls back into it included.
    // It starts at 10 s, far above what a game's calls take, so that only a loop without end meets it. Beyond it the
    // call stops with a Lua error, at whatever the script runs, and every instruction after it fails too until the
    // call has returned.
    void LimitCallTime(std::chrono::nanoseconds budget);

    // The message of the latest script error, without its traceback.
    const std::string& LastError() const;
    // Whether the latest call into the state ran past its time (LimitCallTime) and was stopped: most often it failed,
    // but one whose last act was a call that caught the stop, as in `return pcall(f)`, succeeds. So too where it
    // failed with Lua's "stack overflow", which a recursion without end meets a few tenths of a second after it began,
    // and would most likely meet again; not where a pcall inside caught that.
    bool LastCallStopped() const;

private:
    std::shared_ptr<lua::Runtime> runtime_;
};

}  // namespace tf
