#include "platform/script/binder.h"

#include <map>

#include <gmock/gmock.h>

#include "platform/script/lua_state.h"
#include "tests/platform/fixtures/log_capture.h"

namespace tf {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Shade { Dim = 1, Bright = 2 };

struct Lamp : Object {
    int Double(int value) const { return value * 2; }
    int Square(int value) const { return value * value; }

    float watts = 40.0f;
    Shade shade = Shade::Dim;
    Event<int> flickered;
    std::function<std::string(int)> describe;
};

struct Torch : Lamp {
    int batteries = 2;
};

struct Counter {
    explicit Counter(int start) : count(start) {}
    int count;
};

class Binder : public testing::Test {
protected:
    Binder() {
        LuaModule& lua = state->Module();
        lua.Class<Torch, Lamp>("House.Torch").Field("batteries", &Torch::batteries);
        lua.Class<Lamp>("House.Lamp")
            .StaticProperty("current", [this]() -> Lamp* { return torch.get(); })
            .Method("Double", &Lamp::Double)
            .Method("Kind", [](Lamp&, int) { return "whole"; })
            .Method("Kind", [](Lamp&, float) { return "real"; })
            .Method("Kind", [](Lamp&, const std::string&, std::optional<bool>) { return "text"; })
            .Field("watts", &Lamp::watts)
            .Field("shade", &Lamp::shade)
            .Field("describe", &Lamp::describe)
            .Event("flickered", &Lamp::flickered);
        lua.Class<Counter>("Counter").Constructor<int>().ReadOnly("count", &Counter::count);
        lua.Enum<Shade>("House.Shade", {{"Dim", Shade::Dim}, {"Bright", Shade::Bright}});
        lua.Function("Echo64", [](uint64_t value) { return value; });
        lua.Function("Divide", [](int a, int b) { return std::tuple(a / b, a % b); });
        lua.Function("Sizes", [](const std::map<std::string, std::vector<int>>& lists) {
            std::vector<size_t> sizes;
            for (const auto& [name, list] : lists) sizes.push_back(list.size());
            return sizes;
        });
        lua.Function("Watched", [this] { return std::weak_ptr(counter); });
        lua.Function("Close", [this] { state.reset(); });
        state->Run("lamp = House.Lamp.current");
    }

    testing_support::LogCapture log;
    std::unique_ptr<Torch> torch = std::make_unique<Torch>();
    std::shared_ptr<Counter> counter = std::make_shared<Counter>(5);
    std::optional<LuaState> state{std::in_place, [](std::string& name) -> std::optional<std::string> {
                                      if (name == "compiled") return "\x1bLua";
                                      if (name == "greeting") return "return 'hello'";
                                      return std::nullopt;
                                  }};
};

TEST_F(Binder, ValuesCrossBothWays) {
    const std::pair<const char*, const char*> cases[] = {
        {"lamp:Double(21)", "42"},
        {"lamp.batteries", "2"},
        {"lamp:Kind(1) .. lamp:Kind(1.5) .. lamp:Kind('x')", "wholerealtext"},
        {"Counter(7).count", "7"},
        {"Echo64(9007199254740993)", "9007199254740993"},
        {"table.concat({Divide(7, 2)}, ' ')", "3 1"},
        {"table.concat(Sizes({a = {1, 2}, b = {}}), ' ')", "2 0"},
        {"({[lamp] = 'same'})[House.Lamp.current]", "same"},
        {"Watched() == Watched()", "true"},
        {"Vec3(1, 2, 3) + 2 * Vec2(1, 1)", "(3, 4, 3)"},
        {"Color('#ff0000') == Color(1, 0, 0)", "true"},
        {"require 'greeting'", "hello"},
    };
    for (const auto& [expression, expected] : cases) EXPECT_EQ(state->Evaluate(expression).ToString(), expected);
    EXPECT_TRUE(state->Run("lamp.watts = 60; lamp.shade = House.Shade.Bright"));
    EXPECT_EQ(torch->watts, 60.0f);
    EXPECT_EQ(torch->shade, Shade::Bright);
}

TEST_F(Binder, AMistakeIsALuaErrorThatSaysWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"lamp.Double(nil, 1)", "House.Lamp.Double: expected House.Lamp, got nil"},
        {"lamp.Double(Counter(1), 1)", "got Counter"},
        {"lamp.Double(io.stdout, 1)", "got userdata"},
        {"lamp:Double('1')", "expected a whole number, got string"},
        {"lamp:Double(1.5)", "expected a whole number"},
        {"lamp:Double(1 << 40)", "expected a number from"},
        {"lamp:Kind({})", "no overload"},
        {"lamp.watts = 0/0", "finite"},
        {"lamp.watts = 1e300", "finite"},
        {"lamp.shade = 3", "enumeration"},
        {"lamp.wats = 1", "no member 'wats'"},
        {"lamp:Double(1); lamp.Double = 1", "no member 'Double'"},
        {"Counter(1).count = 2", "no member 'count'"},
        {"lamp.flickered:Add(3)", "expected a function"},
        {"Sizes({a = {'x'}})", "expected a whole number"},
        {"getmetatable(lamp).__gc(lamp)", "attempt to index"},
        {"debug.getinfo(2, 'f').func()", "userdata expected"},
        {"assert(load(string.dump(function() end)))", "binary chunk"},
        {"require 'compiled'", "binary chunk"},
        {"require 'absent'", "no resource 'absent'"},
        {"local function f() return 1 + f() end f()", "stack overflow"},
    };
    for (const auto& [source, expected] : cases) {
        EXPECT_FALSE(state->Run(source)) << source;
        EXPECT_THAT(state->LastError(), HasSubstr(expected)) << source;
    }
}

TEST_F(Binder, ADestroyedObjectIsNullAndAnErrorToUse) {
    state->Run("watched, event = Watched(), lamp.flickered; assert(not IsNull(lamp) and not IsNull(watched))");
    state->Run("double = lamp:Double(1)");
    torch.reset();
    counter.reset();
    EXPECT_TRUE(state->Run("assert(IsNull(lamp) and IsNull(watched) and IsNull(nil)); event:Add(print)"));
    for (const char* use : {"return lamp.watts", "return lamp:Double(1)"}) {
        EXPECT_FALSE(state->Run(use)) << use;
        EXPECT_THAT(state->LastError(), HasSubstr("a destroyed House.Torch")) << use;
    }
    EXPECT_FALSE(state->Run("return watched.count"));
}

// The lookup of an object's members can be taken from the stack of a read that failed, and called with anything.
TEST_F(Binder, TheMemberLookupRefusesWhatIsNotAnObjectsOwn) {
    state->Run("lamp:Double(1)");
    torch.reset();
    state->Run("xpcall(function() return lamp.watts end, function() lookup = debug.getinfo(2, 'f').func end)");
    ASSERT_EQ(state->Evaluate("type(lookup)").ToString(), "function");
    for (const char* call : {"lookup(5, 'watts')", "lookup(5, 'Double')", "lookup({}, 'watts')"}) {
        EXPECT_FALSE(state->Run(call)) << call;
    }
}

// An object keeps the methods that it has used, so what is bound later must still reach it.
TEST_F(Binder, MembersBoundAfterAnObjectsFirstCallReachIt) {
    ASSERT_TRUE(state->Run("assert(lamp:Double(2) == 4 and lamp.batteries == 2)"));
    state->Module()
        .Class<Lamp>("House.Lamp")
        .Method("Double", [](Lamp&, const std::string& text) { return text + text; })
        .Method("Triple", [](Lamp&, int value) { return value * 3; });
    EXPECT_EQ(state->Evaluate("lamp:Double('ab') .. lamp:Double(2) .. lamp:Triple(2) .. lamp.watts").ToString(),
              "abab4640.0");
}

// A method that is the only one of its signature is called without looking it up, until another one is bound.
TEST_F(Binder, MethodsOfOneSignatureEachRunTheirOwn) {
    ASSERT_TRUE(state->Run("assert(lamp:Double(3) == 6)"));
    state->Module().Class<Lamp>("House.Lamp").Method("Square", &Lamp::Square);
    EXPECT_EQ(state->Evaluate("lamp:Double(3) .. ' ' .. lamp:Square(3)").ToString(), "6 9");
}

TEST_F(Binder, AFailingListenerIsLoggedAndTheOthersRun) {
    state->Run(R"(
        sum = 0
        function add(n) sum = sum + n end
        lamp.flickered:Add(function() error('broken') end)
        lamp.flickered:Add(add)
    )");
    torch->flickered(3);
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("broken")));
    state->Run("lamp.flickered:Remove(add)");
    torch->flickered(4);
    EXPECT_EQ(state->Global("sum").As<int>(), 3);
}

// Whatever a script raises, or however it fails, where C++ called it: one line in the log, and the call returns.
TEST_F(Binder, AnyFailureOfACallbackIsLoggedOnceAndTheCallReturns) {
    const std::pair<const char*, const char*> cases[] = {
        {"error()", "nil"},
        {"error({})", "table: "},
        {"error(setmetatable({}, {__tostring = function() error('in tostring') end}))", "in tostring"},
        {"error(setmetatable({}, {__tostring = function() return {} end}))", "'__tostring' must return a string"},
        {"error(string.rep('x', 1 << 24))", "xxxx"},
        {"coroutine.yield(n)", "yield"},
        {"local function f() return 1 + f() end return f()", "stack overflow"},
    };
    for (const auto& [body, logged] : cases) {
        log.problems.clear();
        ASSERT_TRUE(state->Run(std::string("lamp.describe = function(n) ") + body + " end")) << body;
        EXPECT_EQ(torch->describe(1), "") << body;
        EXPECT_THAT(log.problems, ElementsAre(HasSubstr(logged))) << body;
        EXPECT_EQ(state->Evaluate("lamp:Double(2)").ToString(), "4") << body;
    }
}

// Lua's own traceback walks the whole stack some forty times; a recursion without end, a million calls deep, cost
// seconds a frame for a traceback that shows the same line twenty times. A deep stack shows its innermost levels.
TEST_F(Binder, AStackTooDeepShowsItsInnermostLevels) {
    struct : Object {
        std::vector<std::string> traces;
    } written;
    LogWritten().Add(&written, [&](const LogLine& line) { written.traces.push_back(line.trace); });
    ASSERT_TRUE(state->Run(R"(
        function deep(n) if n == 0 then error('at the bottom') end return 1 + deep(n - 1) end
        function endless() return 1 + endless() end
    )"));
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"deep(5)", "in function 'deep'", false},
        {"deep(500)", "in function 'deep'", true},
        {"endless()", "in function 'endless'", true},
    };
    for (const auto& [call, level, deep] : cases) {
        written.traces.clear();
        ASSERT_TRUE(state->Run(std::string("lamp.describe = function(n) return ") + call + " end")) << call;
        EXPECT_EQ(torch->describe(1), "") << call;
        ASSERT_THAT(written.traces, ElementsAre(HasSubstr(level))) << call;
        EXPECT_EQ(written.traces[0].find("(more than 100 levels)") != std::string::npos, deep) << written.traces[0];
        EXPECT_LT(written.traces[0].size(), 2000u) << call;
    }
}

// Up to 100 levels, the traceback is Lua's own, which shows a stack of more than 22 levels as its first ten, a line
// "(skipping n levels)" that counts one short, and its last eleven: such a stack has n + 22 levels.
TEST_F(Binder, AStackOfAHundredLevelsIsShownAsLuaShowsIt) {
    struct : Object {
        std::string trace;
    } written;
    LogWritten().Add(&written, [&](const LogLine& line) { written.trace = line.trace; });
    ASSERT_TRUE(state->Run("function deep(n) if n == 0 then error('at the bottom') end return 1 + deep(n - 1) end"));
    int most = 0;
    for (int depth = 60; depth < 120; ++depth) {
        ASSERT_TRUE(state->Run("lamp.describe = function() return deep(" + std::to_string(depth) + ") end"));
        torch->describe(1);
        const size_t cut = written.trace.find("\t...\t");
        ASSERT_NE(cut, std::string::npos) << written.trace;
        int skipped = 0;
        if (std::sscanf(written.trace.c_str() + cut, "\t...\t(skipping %d levels)", &skipped) != 1) {
            EXPECT_THAT(written.trace, HasSubstr("(more than 100 levels)")) << depth;
            break;
        }
        most = skipped + 22;
    }
    EXPECT_EQ(most, 100);
}

// A script that grows without end meets the state's ceiling as Lua's own error, long before the system's, and what the
// failed call held is free again.
TEST_F(Binder, AScriptThatGrowsWithoutEndFailsForWantOfMemoryAndTheStateGoesOn) {
    state->LimitMemory(size_t{16} << 20);
    ASSERT_TRUE(
        state->Run("lamp.describe = function(n) local hoard = {} for i = 1, math.huge do hoard[i] = {n} end end"));
    EXPECT_EQ(torch->describe(1), "");
    EXPECT_THAT(log.problems, ElementsAre(HasSubstr("not enough memory")));
    EXPECT_TRUE(state->Run("collectgarbage(); assert(lamp:Double(2) == 4)")) << state->LastError();
    EXPECT_LT(state->Evaluate("collectgarbage('count')").As<double>().value_or(1e9), 1024.0);
    // A ceiling set below what the state already holds refuses all growth, not none.
    state->LimitMemory(1);
    EXPECT_FALSE(state->Run("local t = {} for i = 1, 100 do t[i] = {} end"));
    state->LimitMemory(size_t{16} << 20);
    EXPECT_TRUE(state->Run("assert(lamp:Double(2) == 4)")) << state->LastError();
}

// Every allocation that a script, the binder or a callback makes may be refused: with each more room than the last, a
// script that crosses every kind of value fails with a Lua error, and runs once there is room enough.
TEST_F(Binder, AnAllocationRefusedAnywhereIsAnErrorThatTheStateSurvives) {
    constexpr std::string_view kUses = R"(
        local torch = House.Lamp.current
        local counters, q, r = {}, Divide(7, 2)
        for i = 1, 8 do counters[i] = Counter(i + #Sizes({a = {1, 2, 3}, b = {}})) end
        local function listen(n) counters[n] = torch:Kind(n) .. tostring(Vec3(n, 2, 3)) end
        torch.flickered:Add(listen)
        torch.flickered:Remove(listen)
        torch.flickered:Add(listen)
        assert(not pcall(torch.Double, torch, 'x'))
        local text = require 'greeting' .. string.rep('y', 100) .. Echo64(9007199254740993)
        torch.describe = function(n) return text .. n .. Watched().count end
    )";
    const auto used = [&] { return state->Evaluate("collectgarbage('count')").As<double>().value_or(0) * 1024; };
    int refused = 0;
    bool whole = false;
    for (size_t room = 0; room < (size_t{1} << 20) && !whole; room += 24) {
        state->LimitMemory(SIZE_MAX);
        state->Run("collectgarbage()");
        state->LimitMemory(static_cast<size_t>(used()) + room);
        const bool ran = state->Run(kUses);
        torch->flickered(1);
        const std::string described = torch->describe ? torch->describe(2) : "";
        state->LimitMemory(SIZE_MAX);
        ASSERT_TRUE(state->Run("assert(lamp:Double(2) == 4)")) << room;
        torch->flickered.Clear();
        whole = ran && described == "helloyyyy" + std::string(96, 'y') + "900719925474099325";
        refused += ran ? 0 : 1;
    }
    EXPECT_TRUE(whole) << "the script never ran whole";
    EXPECT_GT(refused, 10);
    EXPECT_THAT(log.problems, testing::Contains(HasSubstr("not enough memory")));
}

TEST_F(Binder, ACallbackMayDropItselfOrCloseItsStateAndIsThenInert) {
    state->Run("lamp.describe = function(n) lamp.describe = nil; collectgarbage(); return 'once ' .. n end");
    EXPECT_EQ(torch->describe(1), "once 1");
    EXPECT_FALSE(torch->describe);

    state->Run("lamp.describe = function(n) Close(); return 'closing ' .. lamp:Double(n) end");
    EXPECT_EQ(torch->describe(2), "closing 4");
    EXPECT_EQ(torch->describe(3), "");
    EXPECT_THAT(log.problems, ElementsAre());
}

// Finalisers run as the state closes, when what they would make in C++ would never be freed, and what they would reach
// may be going too. A finaliser that runs earlier reaches it as any script does.
TEST_F(Binder, FinalisersThatRunAsTheStateClosesCannotCallBoundCode) {
    int made = 0;
    state->Module().Function("Make", [&made] {
        ++made;
        return std::make_shared<Counter>(made);
    });
    ASSERT_TRUE(state->Run(R"(
        setmetatable({}, {__gc = function() Make() end})
        collectgarbage()
        kept = {
            setmetatable({}, {__gc = function() lamp.watts = 1 end}),
            setmetatable({}, {__gc = function() lamp:Double(1); lamp.watts = 2 end}),
            setmetatable({}, {__gc = function() counter = Make() end}),
            setmetatable({}, {__gc = function() require 'greeting'; lamp.watts = 3 end}),
        }
    )"));
    EXPECT_EQ(made, 1);
    state.reset();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(torch->watts, 40.0f);
}

// The client steps the collector from frame to frame until a step says that its round has ended.
TEST_F(Binder, StepsOfTheCollectorEndTheirRoundAndFreeWhatScriptsLetGo) {
    const auto kilobytes = [&] { return state->Evaluate("collectgarbage('count')").As<double>().value_or(0); };
    // With the collector otherwise stopped, only the steps collect.
    ASSERT_TRUE(state->Run("collectgarbage('stop') local garbage = {} for i = 1, 100000 do garbage[i] = {} end"));
    const double full = kilobytes();
    for (int round = 0; round < 2; ++round) {
        int steps = 1;
        while (!state->Tick() && steps < 1000) ++steps;
        EXPECT_LT(steps, 1000);
    }
    EXPECT_LT(kilobytes(), full / 4);
}

}  // namespace
}  // namespace tf
