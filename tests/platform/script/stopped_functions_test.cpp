#include <string>

#include <gmock/gmock.h>

#include "platform/script/lua_state.h"
#include "platform/script/runtime.h"
#include "tests/platform/script/watchdog_fixture.h"

namespace tf {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::HasSubstr;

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
}  // namespace
}  // namespace tf
