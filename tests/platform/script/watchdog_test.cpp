#include <csignal>
#include <functional>
#include <optional>
#include <string>

#include <gmock/gmock.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "platform/script/lua_state.h"
#include "tests/platform/script/watchdog_fixture.h"

namespace tf {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

// Whatever holds the loop, the call stops soon after its budget, with an error that says why and where, and the state
// goes on.
TEST_F(Watchdog, ALoopWithoutEndStopsAfterItsBudgetAndTheStateGoesOn) {
    LogWritten().Add(&traced, [&](const LogLine& line) { traced.lines.push_back(line.trace); });
    const char* const cases[] = {
        "while true do end",
        "local n = 0 repeat n = n + 1 until n < 0",
        "while true do pcall(function() while true do end end) end",
        "coroutine.resume(coroutine.create(function() while true do end end)) while true do end",
        "coroutine.wrap(function() while true do end end)()",
        "local inner = coroutine.wrap(function() while true do end end) "
        "coroutine.resume(coroutine.create(function() while true do pcall(inner) end end))",
        "local co = coroutine.create(function() local _ <close> = setmetatable({}, {__close = function() "
        "while true do end end}) coroutine.yield() end) coroutine.resume(co) coroutine.close(co)",
        "Callback('while true do end') while true do end",
        "while true do Poke() end",
        // A coroutine made in a callback and resumed later, and a stop that comes while C++ code runs: it takes
        // effect at the next instruction, in the function that called it.
        "Callback('co = coroutine.create(function() while true do end end)') coroutine.resume(co) local after = 1",
        "Spin(0.5) local after = 1",
        // A message handler that runs after the stop, or that the stop comes in: Lua calls it again for the stop's
        // error, with the hooks off.
        "xpcall(function() while true do end end, function(message) busy(3) return message end)",
        "xpcall(error, function(message) busy(3) return message end)",
        "xpcall(error, function(message) while true do end end)",
        "while true do xpcall(error, function() busy(3) end) end",
        // An xpcall that begins after the stop.
        "SpinThenCall(0.5, xpcall, function() end, function() while true do end end)",
    };
    for (const char* body : cases) {
        const auto [problems, seconds] = Call(body);
        // A callback that the stopped call made fails too, and says so in a line of its own.
        ASSERT_THAT(problems, testing::Not(testing::IsEmpty())) << body;
        EXPECT_THAT(problems.back(), HasSubstr("chunk:1: ran for more than 0.2 s of processor time")) << body;
        EXPECT_THAT(traces.back(), HasSubstr("stack traceback:")) << body;
        EXPECT_LT(seconds, 2.0) << body;
        EXPECT_TRUE(state.LastCallStopped()) << body;
        EXPECT_TRUE(state.Run("local n = 0 for i = 1, 1000 do n = n + i end assert(n == 500500)")) << body;
        EXPECT_FALSE(state.Run("error('an ordinary one')"));
        EXPECT_FALSE(state.LastCallStopped()) << body;
    }
}

// A call that takes a while but ends runs to its end, in a coroutine too, and so do the calls after a stopped one.
TEST_F(Watchdog, ALongCallWithinItsBudgetRunsToItsEnd) {
    Call("while true do end");
    state.LimitCallTime(1s);
    log.problems.clear();
    const double start = ProcessorSeconds();
    EXPECT_TRUE(state.Run("busy(0.4) coroutine.wrap(busy)(0.4)"));
    EXPECT_GT(ProcessorSeconds() - start, 0.7);
    EXPECT_THAT(log.problems, ElementsAre());
}

// Work that a script asks of C++ and that has a bound of its own takes what it needs, beside the script's budget, and
// a loop without end after it is still stopped.
TEST_F(Watchdog, UntimedWorkDoesNotCountAgainstTheBudget) {
    EXPECT_TRUE(state.Run("Untimed(0.5) Untimed(0.1)")) << state.LastError();
    const auto [problems, seconds] = Call("Untimed(0.5) while true do end");
    EXPECT_THAT(problems, ElementsAre(HasSubstr("ran for more than 0.2 s of processor time")));
    EXPECT_GT(seconds, 0.65);
    EXPECT_LT(seconds, 2.5);
    // A script that the untimed work calls back is timed again.
    const auto [called, calledFor] = Call("UntimedCallback('while true do end') while true do end");
    EXPECT_THAT(called, testing::Contains(HasSubstr("ran for more than 0.2 s of processor time")));
    EXPECT_LT(calledFor, 2.5);
}

// Lua runs a finaliser with the hooks of its thread off, and the hook is the only way into running Lua code: a loop
// in one runs to its end, wherever the collection that runs it comes, and one without end freezes the game. What a
// finaliser takes counts against the call that it runs in, so that the call fails at its next instruction.
TEST_F(Watchdog, AFinaliserIsNotStopped) {
    const char* const lingering = "setmetatable({}, {__gc = function() busy(0.5) lingered = true end})";
    const auto collected = [&](const std::function<void()>& collect) {
        EXPECT_TRUE(state.Run(lingering)) << state.LastError();
        EXPECT_TRUE(state.Run("lingered = false"));
        const double start = ProcessorSeconds();
        collect();
        EXPECT_EQ(state.Global("lingered").ToString(), "true");
        return ProcessorSeconds() - start;
    };
    EXPECT_GT(collected([&] { EXPECT_FALSE(state.Run("collectgarbage() local after = 1")); }), 0.45);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("chunk:1: ran for more than 0.2 s of processor time")));
    // The housekeeping's steps of the collector, and a state that closes, run a finaliser outside any script.
    EXPECT_GT(collected([&] {
                  for (int step = 0; step < 1000 && state.Global("lingered").ToString() == "false"; ++step) {
                      state.Tick();
                  }
              }),
              0.45);
    std::optional<LuaState> closing(std::in_place);
    closing->LimitCallTime(200ms);
    ASSERT_TRUE(closing->Run(std::string("function busy(seconds) local start = os.clock() "
                                         "while os.clock() - start < seconds do end end ") +
                             lingering));
    const double start = ProcessorSeconds();
    closing.reset();
    EXPECT_GT(ProcessorSeconds() - start, 0.45);
}

// A finaliser runs with the stop switched off, and so would what it calls back from C++: once the call has been
// stopped, such a call back is refused.
TEST_F(Watchdog, NothingCalledBackRunsOnceTheCallIsStopped) {
    ASSERT_TRUE(state.Run("ran = false setmetatable({}, {__gc = function() Callback('ran = true busy(3)') end})"));
    const auto [problems, seconds] = Call("SpinThenCall(0.5, collectgarbage, 'collect', nil)");
    EXPECT_TRUE(state.LastCallStopped());
    EXPECT_EQ(state.Global("ran").ToString(), "false");
    EXPECT_LT(seconds, 2.0);
    ASSERT_THAT(problems, testing::Not(testing::IsEmpty()));
    EXPECT_THAT(problems.front(), HasSubstr("ran for more than 0.2 s of processor time without returning"));
}

// Recursion without end fills Lua's stack before it fails with "stack overflow", a few tenths of a second later,
// and would most likely do so again: such a failure of a call from C++ counts as a stop, where none of the others
// that say the same does.
TEST_F(Watchdog, AStackOverflowThatEndsACallCountsAsAStop) {
    // Filling the stack takes longer than the fixture's budget under the sanitisers.
    state.LimitCallTime(10s);
    ASSERT_TRUE(state.Run(R"(
        calls = {deep = 0, caught = 0, said = 0, around = 0}
        local function dive(n) return 1 + dive(n + 1) end
        function deep() calls.deep = calls.deep + 1 return dive(1) end
        function caught() calls.caught = calls.caught + 1 assert(not pcall(dive, 1)) end
        function said() calls.said = calls.said + 1 error('stack overflow') end
        -- The call back from C++ overflows, and the function that made it returns.
        function around() calls.around = calls.around + 1 Callback('local function d() return 1 + d() end d()') end)"));
    for (const char* name : {"deep", "caught", "said", "around"}) {
        const LuaValue function = state.Global(name);
        for (int frame = 0; frame < 2; ++frame) function.Call();
        EXPECT_EQ(state.LastCallStopped(), std::string_view(name) == "deep") << name;
    }
    EXPECT_EQ(state.Evaluate("calls.deep .. calls.caught .. calls.said .. calls.around").ToString(), "1222");
    EXPECT_THAT(log.problems, testing::Contains(HasSubstr("chunk:3: stack overflow")));
}

// Lua runs a message handler for the stop's error with the stop switched off, and so whatever a handler in C calls in
// turn: here the __tostring of strings that print asks for, whether the stop came before the handler or inside it.
// Once the call has been stopped, the handler is passed by.
TEST_F(Watchdog, AMessageHandlerInCIsPassedByOnceTheCallIsStopped) {
    ASSERT_TRUE(state.Run("getmetatable('').__tostring = function(text) busy(3) return text end"));
    for (const char* body : {"xpcall(function() while true do end end, print)", "xpcall(error, print, 'x')"}) {
        const auto [problems, seconds] = Call(body);
        ASSERT_THAT(problems, testing::Not(testing::IsEmpty())) << body;
        EXPECT_THAT(problems.back(), HasSubstr("chunk:1: ran for more than 0.2 s of processor time")) << body;
        EXPECT_LT(seconds, 2.0) << body;
    }
}

// What Lua's own libraries answer for `expression`, in a plain state of their own, called from one C function as a
// state calls its scripts.
std::string AsLuasOwn(const std::string& expression) {
    lua_State* own = luaL_newstate();
    luaL_openlibs(own);
    const std::string chunk = "return " + expression;
    std::string answer = "(failed)";
    lua_pushcfunction(own, [](lua_State* calling) {
        lua_call(calling, 0, 1);
        return 1;
    });
    if (luaL_loadbufferx(own, chunk.data(), chunk.size(), "@expression", "t") == LUA_OK &&
        lua_pcall(own, 1, 1, 0) == LUA_OK) {
        answer = luaL_tolstring(own, -1, nullptr);
    }
    lua_close(own);
    return answer;
}

// The coroutines' functions note the coroutine that they run, and xpcall guards its message handler, and they answer
// as Lua's own: results, errors and where they are raised, statuses, tracebacks and how deep coroutines nest.
TEST_F(Watchdog, CoroutinesAndMessageHandlersRunAsWithoutTheWatch) {
    // The recursion without end below takes longer than the fixture's budget under the sanitisers.
    state.LimitCallTime(10s);
    // Each answers the results of `body` joined.
    const char* const bodies[] = {
        "coroutine.resume(coroutine.create(function(...) return ... end), 1, 2, 3)",
        "(function() local g = coroutine.wrap(function(a) local b = coroutine.yield(a + 1) return b * 2 end) "
        "return g(1), g(5) end)()",
        "(function() local outer = coroutine.wrap(function() local inner = coroutine.wrap(function() "
        "coroutine.yield(1) return 2 end) coroutine.yield(inner()) coroutine.yield(inner()) end) "
        "return outer() + outer() end)()",
        "(function() local g = coroutine.wrap(function() local ok, v = pcall(coroutine.yield, 1) return ok, v end) "
        "local first = g() return first, g(2) end)()",
        // Arguments refused.
        "pcall(coroutine.resume, 5)",
        "pcall(coroutine.resume)",
        "pcall(coroutine.wrap, 1)",
        "pcall(function() local f = coroutine.wrap() return f end)",
        "pcall(coroutine.close, {})",
        // Errors, as a wrapped coroutine raises them where it was called.
        "pcall(coroutine.wrap(function() error('inside') end))",
        "pcall(function() local r = coroutine.wrap(function() error('inside') end)() return r end)",
        "(function() local ok, e = pcall(function() local r = coroutine.wrap(function() error({}) end)() return r end) "
        "return ok, type(e) end)()",
        "(function() local g = coroutine.wrap(function() end) g() "
        "return pcall(function() local r = g() return r end) end)()",
        "(function() local g = coroutine.wrap(function() local _ <close> = setmetatable({}, {__close = function() "
        "error('closing') end}) error('inside') end) return pcall(function() local r = g() return r end) end)()",
        // Dead, running and normal coroutines.
        "(function() local co = coroutine.create(function() end) coroutine.resume(co) return coroutine.resume(co) "
        "end)()",
        "coroutine.resume(coroutine.running())",
        "coroutine.wrap(function() return coroutine.resume(coroutine.running()) end)()",
        "coroutine.wrap(function() local outer = coroutine.running() "
        "return coroutine.wrap(function() return coroutine.resume(outer) end)() end)()",
        "pcall(function() local r = coroutine.close(coroutine.running()) return r end)",
        "coroutine.wrap(function() local outer = coroutine.running() return coroutine.wrap(function() "
        "return pcall(function() local r = coroutine.close(outer) return r end) end)() end)()",
        "coroutine.close(coroutine.create(print))",
        "(function() local co = coroutine.create(function() local _ <close> = setmetatable({}, {__close = "
        "function() error('closing') end}) coroutine.yield() end) coroutine.resume(co) return coroutine.close(co), "
        "coroutine.status(co) end)()",
        "(function() local co = coroutine.create(function() error('failed') end) coroutine.resume(co) "
        "return coroutine.close(co) end)()",
        // What a coroutine sees of itself.
        "(function() local co co = coroutine.create(function() coroutine.yield(coroutine.status(co)) end) "
        "local a = select(2, coroutine.resume(co)) local b = coroutine.status(co) coroutine.resume(co) "
        "return a, b, coroutine.status(co) end)()",
        "coroutine.isyieldable(), select(2, coroutine.running())",
        "coroutine.resume(coroutine.create(function() return coroutine.isyieldable(), select(2, coroutine.running()) "
        "end))",
        "coroutine.wrap(function() return coroutine.isyieldable(), select(2, coroutine.running()) end)()",
        // The levels that a traceback shows, and the depth at which nesting fails for want of C stack.
        "(function() local outer outer = coroutine.create(function() return coroutine.wrap(function() "
        "return debug.traceback(outer, 'levels') end)() end) return select(2, coroutine.resume(outer)) end)()",
        "(function() local deepest = 0 local function dive(n) deepest = n coroutine.wrap(dive)(n + 1) end "
        "local _, message = pcall(dive, 1) return deepest, message:match('C stack overflow$') end)()",
        "(function() local deepest = 0 local function dive(n) deepest = n "
        "assert(coroutine.resume(coroutine.create(dive), n + 1)) end "
        "local _, message = pcall(dive, 1) return deepest, message:match('C stack overflow$') end)()",
        // A message handler: what it is given and answers, the levels it sees, an error in it, a yield past it.
        "xpcall(function(...) return ... end, print, 1, nil, 3)",
        "xpcall(error, function(message) return 'handled ' .. message end, 'inside')",
        "xpcall(function() error('inside') end, debug.traceback)",
        "xpcall(function() error('inside') end, function(message) return debug.traceback(message, 2) end)",
        "xpcall(error, function() return debug.getinfo(2, 'f').func == error, debug.getinfo(3, 'S').what end)",
        "xpcall(function() local t = nil return t.x end, function(message) error('again') end)",
        "xpcall(function() local t = nil return t.x end, function(message) error(message, 2) end)",
        "coroutine.wrap(function() return xpcall(coroutine.yield, print, 'yielded') end)()",
        "(function() local g = coroutine.wrap(function() return xpcall(function() return coroutine.yield(1) + 1 "
        "end, print) end) g() return g(41) end)()",
        "pcall(xpcall, print)",
        "pcall(xpcall, print, {})",
        "xpcall(xpcall, print, error, function(message) return 'inner ' .. message end, 'x')",
        "xpcall(error, coroutine.wrap(function(message) return 'wrapped ' .. message end), 'x')",
        // A handler in the room that Lua keeps for its stack's overflow, and how deep xpcalls nest before the C stack
        // runs out.
        "xpcall(function() local function dive() return 1 + dive() end return dive() end, "
        "function(message) return message end)",
        "(function() local depth = 0 local function dive() depth = depth + 1 "
        "return xpcall(dive, function(message) return message end) end "
        "local all = table.pack(dive()) return depth, all.n, all[all.n] end)()",
    };
    for (const char* body : bodies) {
        const std::string expression =
            "(function(...) local all = table.pack(...) for i = 1, all.n do "
            "all[i] = tostring(all[i]) end return table.concat(all, ' | ') end)(" +
            std::string(body) + ")";
        EXPECT_EQ(state.Evaluate(expression).ToString(), AsLuasOwn(expression)) << body;
    }
    EXPECT_THAT(log.problems, ElementsAre());
}

// The signal that stops a call does nothing outside one, or before the budget is spent.
TEST_F(Watchdog, TheSignalAloneStopsNothing) {
    raise(SIGURG);
    EXPECT_TRUE(state.Run("for i = 1, 100 do Poke() end"));
    raise(SIGURG);
    EXPECT_EQ(state.Evaluate("1 + 1").ToString(), "2");
    EXPECT_THAT(log.problems, ElementsAre());
}

}  // namespace
}  // namespace tf
