#include <csignal>
#include <ctime>
#include <functional>
#include <optional>

#include <gmock/gmock.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "platform/base/log.h"
#include "platform/script/binder.h"
#include "platform/script/lua_state.h"
#include "platform/script/runtime.h"
#include "tests/platform/fixtures/log_capture.h"

namespace tf {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

double ProcessorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

class Watchdog : public testing::Test {
protected:
    Watchdog() {
        state.LimitCallTime(200ms);
        state.Module().Function("Poke", [] { raise(SIGURG); });
        state.Module().Function("Spin", [](double seconds) {
            for (const double start = ProcessorSeconds(); ProcessorSeconds() - start < seconds;) {
            }
        });
        state.Module().Function("Callback", [this](const std::string& body) { return state.Run(body); });
        // Calls `function` with the two values from C++ once the time is spent, without an instruction in between.
        state.Module().Function(
            "SpinThenCall", [](double seconds, const LuaValue& function, const LuaValue& a, const LuaValue& b) {
                for (const double start = ProcessorSeconds(); ProcessorSeconds() - start < seconds;) {
                }
                function.Call(a, b);
            });
        state.Module().Function("Untimed", [](double seconds) {
            const UntimedWork work;
            for (const double start = ProcessorSeconds(); ProcessorSeconds() - start < seconds;) {
            }
        });
        state.Module().Function("UntimedCallback", [this](const std::string& body) {
            const UntimedWork work;
            return state.Run(body);
        });
        EXPECT_TRUE(
            state.Run("function busy(seconds) local start = os.clock() while os.clock() - start < seconds do end end"));
    }

    // Runs `body` as a callback from C++, and answers the lines logged and the processor time it took.
    std::pair<std::vector<std::string>, double> Call(const std::string& body) {
        log.problems.clear();
        traces.clear();
        const double start = ProcessorSeconds();
        EXPECT_TRUE(state.Run("function callback() " + body + " end")) << body;
        const LuaValue callback = state.Global("callback");
        EXPECT_FALSE(callback.Call()) << body;
        return {log.problems, ProcessorSeconds() - start};
    }

    testing_support::LogCapture log;
    struct : Object {
        std::vector<std::string> lines;
    } traced;
    std::vector<std::string>& traces = traced.lines;
    LuaState state;
};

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

// A function whose call from C++ had to be stopped would most likely loop again: it is called no more, through any
// holder of it, and the log says so once; also where a pcall at its end caught the stop. One that fails otherwise is
// called each time, and so is one that C++ called back inside the call that was stopped: after the stop, or before it
// and stopped with it, as `brief` is, which the loop around it calls until the stop comes in one of its calls.
TEST_F(Watchdog, AFunctionThatWasStoppedIsCalledNoMore) {
    ASSERT_TRUE(state.Run(R"(
        calls = {looping = 0, caught = 0, failing = 0, innocent = 0, brief = 0}
        function looping() calls.looping = calls.looping + 1 while true do end end
        function caught() calls.caught = calls.caught + 1 return pcall(function() while true do end end) end
        function failing() calls.failing = calls.failing + 1 error('an ordinary one') end
        function innocent() calls.innocent = calls.innocent + 1 end
        function brief() calls.brief = calls.brief + 1 Spin(0.05) end
        function around() while true do SpinThenCall(0, brief, nil, nil) end end)"));
    const LuaValue looping = state.Global("looping");
    const LuaValue caught = state.Global("caught");
    const LuaValue failing = state.Global("failing");
    const LuaValue innocent = state.Global("innocent");
    const LuaValue brief = state.Global("brief");
    EXPECT_FALSE(looping.Call());
    EXPECT_TRUE(caught.Call());
    EXPECT_FALSE(state.Run("SpinThenCall(0.5, innocent, nil, nil) local after = 1"));
    EXPECT_EQ(state.Evaluate("calls.innocent").ToString(), "0");
    EXPECT_FALSE(state.Global("around").Call());
    EXPECT_THAT(log.problems, testing::Contains(HasSubstr("chunk:7: ran for more than 0.2 s")));
    const int briefCalls = std::stoi(state.Evaluate("calls.brief").ToString());
    log.problems.clear();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(looping.Call());
        EXPECT_FALSE(state.Global("looping").Call());
        EXPECT_FALSE(caught.Call());
        EXPECT_FALSE(failing.Call());
        EXPECT_TRUE(innocent.Call());
        EXPECT_TRUE(brief.Call());
        EXPECT_FALSE(state.Global("around").Call());
    }
    EXPECT_EQ(state.Evaluate("calls.looping .. calls.caught .. calls.failing .. calls.innocent").ToString(), "1133");
    EXPECT_EQ(state.Evaluate("calls.brief").ToString(), std::to_string(briefCalls + 3));
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("function of chunk:3 was stopped, and is called no more"),
                                          HasSubstr("function of chunk:4 was stopped, and is called no more"),
                                          HasSubstr("an ordinary one"),
                                          HasSubstr("function of chunk:8 was stopped, and is called no more"),
                                          HasSubstr("an ordinary one"), HasSubstr("an ordinary one")));
}

// A function made anew of the code of one that was stopped, as a callback written inside Update or handed afresh to
// Tween.After is each time, would loop as that one did: it is refused in the same way, at no cost of time, and the log
// says so once. Another function written on the same line is called, and so is each new closure of code that failed
// with an ordinary error.
TEST_F(Watchdog, AFunctionMadeAnewOfCodeThatWasStoppedIsCalledNoMore) {
    ASSERT_TRUE(state.Run(R"(
        calls = {looping = 0, beside = 0, failing = 0}
        function make()
            return function() calls.looping = calls.looping + 1 while true do end end, function() calls.beside = calls.beside + 1 while false do end end
        end
        function failing() return function() calls.failing = calls.failing + 1 error('an ordinary one') end end)"));
    const double start = ProcessorSeconds();
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_FALSE(state.Evaluate("(make())").Call()) << frame;
        EXPECT_TRUE(state.Evaluate("select(2, make())").Call()) << frame;
        EXPECT_FALSE(state.Evaluate("failing()").Call()) << frame;
    }
    EXPECT_LT(ProcessorSeconds() - start, 0.6);
    EXPECT_EQ(state.Evaluate("calls.looping .. calls.beside .. calls.failing").ToString(), "144");
    EXPECT_THAT(log.problems,
                ElementsAre(HasSubstr("chunk:4: ran for more than 0.2 s"), HasSubstr("an ordinary one"),
                            HasSubstr("function of chunk:4 was stopped, and is called no more"),
                            HasSubstr("an ordinary one"), HasSubstr("an ordinary one"), HasSubstr("an ordinary one")));
}

// A closure of the code of one that was stopped is refused where its upvalues hold what that one's did: the same
// values, or functions that would do the same in turn. One that holds other values may return, as a button's
// handler that calls another action does: it is called, until closures of that code have been stopped with three
// different sets of upvalues, and then refused whatever it holds.
TEST_F(Watchdog, AClosureIsRefusedWhereItHoldsWhatTheStoppedOneHeld) {
    ASSERT_TRUE(state.Run(R"(
        calls = {}
        function note(name) calls[name] = (calls[name] or 0) + 1 end
        function reading(n) return function() note('reading ' .. n) while n > 0 do end end end
        function onClick(action) return function() note('click') action() end end
        function looping() return function() note('looping') while true do end end end
        function sound() note('sound') end)"));
    const auto called = [&](const std::string& expression) { return state.Evaluate(expression).Call(); };
    EXPECT_FALSE(called("reading(1)"));
    EXPECT_FALSE(called("reading(1)"));
    EXPECT_TRUE(called("reading(0)"));
    EXPECT_FALSE(called("onClick(looping())"));
    EXPECT_FALSE(called("onClick(looping())"));
    EXPECT_TRUE(called("onClick(sound)"));
    EXPECT_EQ(state.Evaluate("calls['reading 1'] .. calls['reading 0'] .. calls.click .. calls.looping").ToString(),
              "1121");
    // The third stop of reading's closures refuses them all.
    EXPECT_FALSE(called("reading(2)"));
    EXPECT_FALSE(called("reading(3)"));
    const double start = ProcessorSeconds();
    EXPECT_FALSE(called("reading(4)"));
    EXPECT_FALSE(called("reading(0)"));
    EXPECT_LT(ProcessorSeconds() - start, 0.1);
    EXPECT_EQ(state.Evaluate("calls['reading 0'] .. calls['reading 2'] .. calls['reading 3']").ToString(), "111");
    EXPECT_EQ(state.Evaluate("calls['reading 4']").ToString(), "nil");
}

// The sample's buttons all call their actions through closures of one handler's code. Where the actions that loop are
// closures of one code too, as a list's entries are, three stops refuse that action's code behind the handler, and
// the buttons of other actions are still called.
TEST_F(Watchdog, ThreeStopsBehindASharedHandlerRefuseThatActionAlone) {
    ASSERT_TRUE(state.Run(R"(
        calls = {}
        local sound = {play = function(name) calls[name] = (calls[name] or 0) + 1 end}
        function onClick(action) return function() sound.play('click') action() end end
        local function choose(level) calls[level] = true while true do end end
        function entry(level) return onClick(function() choose(level) end) end
        function back() calls.back = true end)"));
    const auto called = [&](const std::string& expression) { return state.Evaluate(expression).Call(); };
    for (const char* level : {"one", "two", "three"}) EXPECT_FALSE(called(std::string("entry('") + level + "')"));
    const double start = ProcessorSeconds();
    EXPECT_FALSE(called("entry('four')"));
    EXPECT_LT(ProcessorSeconds() - start, 0.1);
    EXPECT_TRUE(called("onClick(back)"));
    EXPECT_TRUE(called("onClick(function() calls.settings = true end)"));
    EXPECT_EQ(state.Evaluate("calls.click .. tostring(calls.four) .. tostring(calls.back) .. tostring(calls.settings)")
                  .ToString(),
              "5niltruetrue");
}

// Numbers that compare equal may still lead a function elsewhere, and a NaN equals nothing, itself included: a closure
// is refused where it holds a number of the same kind and bits as the stopped one's.
TEST_F(Watchdog, AClosureHoldsNumbersByTheirKindAndBits) {
    ASSERT_TRUE(state.Run(R"(
        function inverse(n) return function() while 1 / n > 0 do end end end
        function integer(n) return function() while math.type(n) == 'integer' do end end end
        function unequal(n) return function() while n ~= n do end end end)"));
    const auto called = [&](const std::string& expression) { return state.Evaluate(expression).Call(); };
    EXPECT_FALSE(called("inverse(0.0)"));
    EXPECT_TRUE(called("inverse(-0.0)"));
    EXPECT_FALSE(called("integer(1)"));
    EXPECT_TRUE(called("integer(1.0)"));
    EXPECT_FALSE(called("unequal(0 / 0)"));
    const double start = ProcessorSeconds();
    for (const char* again : {"inverse(0.0)", "integer(1)", "unequal(0 / 0)"}) EXPECT_FALSE(called(again)) << again;
    EXPECT_LT(ProcessorSeconds() - start, 0.1);
}

// A stop may come when the state's memory is at its ceiling, with no room to hold what the stopped function holds:
// the process goes on, and the function is told by itself alone.
TEST_F(Watchdog, AFunctionStoppedAtTheCeilingOfMemoryIsCalledNoMore) {
    std::string upvalues = "u1";
    std::string tables = "{}";
    for (int n = 2; n <= 60; ++n) {
        upvalues += ", u" + std::to_string(n);
        tables += ", {}";
    }
    ASSERT_TRUE(
        state.Run("function fill() pcall(function() while true do chain = {chain} end end) end\n"
                  "function make() local " +
                  upvalues + " = " + tables + " return function() if never then return " + upvalues +
                  " end fill() while true do end end end"));
    const LuaValue looping = state.Evaluate("make()");
    state.LimitMemory(size_t{4} << 20);
    EXPECT_FALSE(looping.Call());
    EXPECT_TRUE(state.LastCallStopped());
    state.LimitMemory(size_t{256} << 20);
    ASSERT_TRUE(state.Run("chain = nil collectgarbage()"));
    const double start = ProcessorSeconds();
    EXPECT_FALSE(looping.Call());
    EXPECT_LT(ProcessorSeconds() - start, 0.1);
}

// The code of a stopped function is kept whole, not as the address of its compiled form: a chunk loaded again from the
// same text is refused after the first was collected, and functions of other code are called, whatever memory they
// take of the one collected.
TEST_F(Watchdog, AStoppedFunctionsCodeOutlivesItsChunk) {
    const char* const looping = "looping = function() x = 1 while true do end end";
    ASSERT_TRUE(state.Run(looping));
    EXPECT_FALSE(state.Global("looping").Call());
    ASSERT_TRUE(state.Run("looping = nil collectgarbage() collectgarbage()"));
    ASSERT_TRUE(state.Run(looping));
    const double start = ProcessorSeconds();
    EXPECT_FALSE(state.Global("looping").Call());
    EXPECT_LT(ProcessorSeconds() - start, 0.1);
    ASSERT_TRUE(state.Run("looping = nil collectgarbage() collectgarbage()"));
    for (int n = 0; n < 200; ++n) {
        ASSERT_TRUE(state.Run("other = function() x = " + std::to_string(n) + " end"));
        EXPECT_TRUE(state.Global("other").Call()) << n;
        EXPECT_EQ(state.Global("x").ToString(), std::to_string(n));
    }
}

// A script that makes looping functions of new code each time keeps only the latest stopped ones held, however long it
// runs.
TEST_F(Watchdog, OnlyTheLatestStoppedFunctionsAreHeld) {
    state.LimitCallTime(10ms);
    // Each of a code of its own, which a chunk's text is.
    ASSERT_TRUE(state.Run(R"(
        calls = {}
        function make(n) return load('calls[' .. n .. '] = (calls[' .. n .. '] or 0) + 1 while true do end') end)"));
    std::vector<LuaValue> functions;
    const size_t held = lua::Runtime::kMostStoppedFunctions;
    for (size_t n = 0; n <= held; ++n) {
        functions.push_back(state.Global("make").CallFor<LuaValue>(static_cast<double>(n)).value());
        EXPECT_FALSE(functions.back().Call());
    }
    for (const size_t n : {held, size_t{1}, size_t{0}}) EXPECT_FALSE(functions[n].Call()) << n;
    // The first was let go when the last was stopped, and so was stopped again; the others were refused.
    EXPECT_EQ(state.Evaluate("calls[0] .. calls[1] .. calls[" + std::to_string(held) + "]").ToString(), "211");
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
