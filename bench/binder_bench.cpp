// The cost of calling a bound method from Lua, the script's own loop included, against the same method bound by hand
// on Lua's C API in the common way: a metatable whose __index is a table of methods, and luaL_checkudata for self.
//
// BoundToHandWritten runs the two in turns within one run and reports `ratio`, the median over rounds of the bound
// call's CPU time over the hand-written one's. Under callgrind the two Run functions give the instructions of each.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>

#include "platform/script/binder.h"
#include "platform/script/lua_state.h"

namespace {

constexpr int kCallsPerBatch = 10000;
constexpr const char* kLoop = "function(counter, n) counter.total = 0 for _ = 1, n do counter:Add(1) end end";

struct Counter : tf::Object {
    int Add(int amount) { return total += amount; }
    int total = 0;
};

// The script sees the same class as through the binder.
class BoundCounter {
public:
    BoundCounter() {
        lua_.Module().Class<Counter>("Counter").Method("Add", &Counter::Add).Field("total", &Counter::total);
        loop_ = lua_.Evaluate(kLoop);
    }
    [[gnu::noinline]] void Run(int calls) { loop_.Call(counter_, calls); }

private:
    Counter counter_;
    tf::LuaState lua_;
    tf::LuaValue loop_;
};

// A method and a field written by hand, as a small program binding one class would write them.
class HandWrittenCounter {
public:
    HandWrittenCounter() : state_(luaL_newstate()) {
        const luaL_Reg methods[] = {{"Add", Add}, {nullptr, nullptr}};
        luaL_newmetatable(state_, kName);
        luaL_newlib(state_, methods);
        lua_setfield(state_, -2, "__index");
        lua_pushcfunction(state_, SetField);
        lua_setfield(state_, -2, "__newindex");
        lua_pop(state_, 1);

        *static_cast<Counter**>(lua_newuserdatauv(state_, sizeof(Counter*), 0)) = &counter_;
        luaL_setmetatable(state_, kName);
        userdata_ = luaL_ref(state_, LUA_REGISTRYINDEX);
        luaL_loadstring(state_, (std::string("return ") + kLoop).c_str());
        lua_call(state_, 0, 1);
        loop_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    }
    ~HandWrittenCounter() { lua_close(state_); }
    HandWrittenCounter(const HandWrittenCounter&) = delete;
    HandWrittenCounter& operator=(const HandWrittenCounter&) = delete;

    [[gnu::noinline]] void Run(int calls) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, loop_);
        lua_rawgeti(state_, LUA_REGISTRYINDEX, userdata_);
        lua_pushinteger(state_, calls);
        if (lua_pcall(state_, 2, 0, 0) != LUA_OK) throw std::runtime_error(lua_tostring(state_, -1));
    }

private:
    static constexpr const char* kName = "Counter";

    static Counter& Self(lua_State* state) { return **static_cast<Counter**>(luaL_checkudata(state, 1, kName)); }

    static int Add(lua_State* state) {
        Counter& counter = Self(state);
        lua_pushinteger(state, counter.Add(static_cast<int>(luaL_checkinteger(state, 2))));
        return 1;
    }

    static int SetField(lua_State* state) {
        Counter& counter = Self(state);
        if (std::string_view(luaL_checkstring(state, 2)) != "total") return luaL_error(state, "no such field");
        counter.total = static_cast<int>(luaL_checkinteger(state, 3));
        return 0;
    }

    Counter counter_;
    lua_State* state_;
    int userdata_ = LUA_NOREF;
    int loop_ = LUA_NOREF;
};

double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.empty() ? 0.0 : samples[samples.size() / 2];
}

template <class Binding>
double Measure(Binding& binding) {
    const double before = CpuSeconds();
    binding.Run(kCallsPerBatch);
    return CpuSeconds() - before;
}

template <class Binding>
void MethodCall(benchmark::State& run) {
    Binding binding;
    while (run.KeepRunningBatch(kCallsPerBatch)) binding.Run(kCallsPerBatch);
}
BENCHMARK(MethodCall<BoundCounter>)->Name("BoundMethodCall");
BENCHMARK(MethodCall<HandWrittenCounter>)->Name("HandWrittenMethodCall");

// A round is a batch of each, in turns, so that both meet the same state of the machine.
template <class Mine, class Peer>
void Ratio(benchmark::State& run) {
    Mine mine;
    Peer peer;
    std::vector<double> ratios;
    for (auto _ : run) {
        const double own = Measure(mine);
        ratios.push_back(own / Measure(peer));
    }
    run.counters["ratio"] = Median(ratios);
}
BENCHMARK(Ratio<BoundCounter, HandWrittenCounter>)
    ->Name("BoundToHandWritten")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A call from C++ into a script's function that does nothing, as a frame calls Update, against the same call in a
// plain state: what a LuaValue's call costs beyond Lua's own. CallAfterAStopToPlain makes it once a call of another
// function has been stopped, so that each call is first looked up among the stopped ones.
constexpr int kCallsFromC = 1000;
constexpr const char* kEmpty = "function() end";

template <bool kAfterAStop>
class CallingFromC {
public:
    CallingFromC() : empty_(lua_.Evaluate(kEmpty)) {
        if constexpr (kAfterAStop) {
            lua_.LimitCallTime(std::chrono::milliseconds(1));
            lua_.Evaluate("\nfunction() while true do end end").Call();
            lua_.LimitCallTime(std::chrono::seconds(10));
            if (!lua_.LastCallStopped()) throw std::runtime_error("the loop was not stopped");
        }
    }
    [[gnu::noinline]] void Run(int) {
        for (int call = 0; call < kCallsFromC; ++call) empty_.Call();
    }

private:
    tf::LuaState lua_;
    tf::LuaValue empty_;
};

// A coroutine resumed and yielding, through coroutine.resume and through a function of coroutine.wrap, in a state,
// whose coroutine functions tell the watchdog which coroutine runs, against a plain state with Lua's own functions.
constexpr const char* kSwitches =
    "function(n) "
    "local co = coroutine.create(function() while true do coroutine.yield() end end) "
    "local g = coroutine.wrap(function() while true do coroutine.yield() end end) "
    "for _ = 1, n do coroutine.resume(co) g() end end";

class WatchedSwitches {
public:
    WatchedSwitches() : loop_(lua_.Evaluate(kSwitches)) {}
    [[gnu::noinline]] void Run(int switches) { loop_.Call(switches); }

private:
    tf::LuaState lua_;
    tf::LuaValue loop_;
};

// A plain state with Lua's own libraries that holds the function that `source` gives.
class PlainFunction {
public:
    explicit PlainFunction(const char* source) : state_(luaL_newstate()) {
        luaL_openlibs(state_);
        luaL_loadstring(state_, (std::string("return ") + source).c_str());
        lua_call(state_, 0, 1);
        function_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    }
    ~PlainFunction() { lua_close(state_); }
    PlainFunction(const PlainFunction&) = delete;
    PlainFunction& operator=(const PlainFunction&) = delete;

protected:
    // Calls the function with its arguments pushed by `push`; the error, if any, is left on the stack.
    template <class Push>
    int Call(int arguments, Push push) {
        lua_rawgeti(state_, LUA_REGISTRYINDEX, function_);
        push(state_);
        return lua_pcall(state_, arguments, 0, 0);
    }
    lua_State* State() const { return state_; }

private:
    lua_State* state_;
    int function_ = LUA_NOREF;
};

class PlainSwitches : public PlainFunction {
public:
    PlainSwitches() : PlainFunction(kSwitches) {}
    [[gnu::noinline]] void Run(int switches) {
        if (Call(1, [&](lua_State* state) { lua_pushinteger(state, switches); }) != LUA_OK) {
            throw std::runtime_error(lua_tostring(State(), -1));
        }
    }
};

class PlainCall : public PlainFunction {
public:
    PlainCall() : PlainFunction(kEmpty) {}
    [[gnu::noinline]] void Run(int) {
        for (int call = 0; call < kCallsFromC; ++call) {
            if (Call(0, [](lua_State*) {}) != LUA_OK) throw std::runtime_error(lua_tostring(State(), -1));
        }
    }
};

BENCHMARK(Ratio<CallingFromC<false>, PlainCall>)
    ->Name("CallFromCToPlain")
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Ratio<CallingFromC<true>, PlainCall>)
    ->Name("CallAfterAStopToPlain")
    ->Iterations(2000)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(Ratio<WatchedSwitches, PlainSwitches>)
    ->Name("WatchedToPlainSwitches")
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// A recursion without end, called from C++ as the scripts' Update is each frame, against the same call in a plain
// state with Lua's own libraries: Lua's stack grows to its limit before the call fails with "stack overflow".
// `ratio` is the median over rounds of one call's CPU time over the plain state's, and `seconds` that of one call.
// SameOverflowToPlain calls one function each round, as a frame calls Update; FreshOverflowToPlain a new one of new
// code, since one of the same code would be refused as the first one is.
constexpr const char* kDive = "function() local function dive(n) return 1 + dive(n + 1) end return dive(1) end";

template <bool kFresh>
class Overflowing {
public:
    Overflowing() : dive_(lua_.Evaluate(kDive)) {}
    [[gnu::noinline]] void Run(int) {
        if constexpr (kFresh) {
            dive_ = lua_.Evaluate("function() local function dive(n) return 1 + dive(n + 1) end return dive(" +
                                  std::to_string(++rounds_) + ") end");
        }
        dive_.Call();
    }

private:
    tf::LuaState lua_;
    tf::LuaValue dive_;
    int rounds_ = 0;
};

class PlainOverflow : public PlainFunction {
public:
    PlainOverflow() : PlainFunction(kDive) {}
    [[gnu::noinline]] void Run(int) {
        if (Call(0, [](lua_State*) {}) == LUA_OK) throw std::runtime_error("the recursion ended");
        lua_pop(State(), 1);
    }
};

template <class Mine, class Peer>
void OverflowRatio(benchmark::State& run) {
    Mine mine;
    Peer peer;
    std::vector<double> ratios;
    std::vector<double> seconds;
    for (auto _ : run) {
        seconds.push_back(Measure(mine));
        ratios.push_back(seconds.back() / Measure(peer));
    }
    run.counters["ratio"] = Median(ratios);
    run.counters["seconds"] = Median(seconds);
}
BENCHMARK(OverflowRatio<Overflowing<false>, PlainOverflow>)
    ->Name("SameOverflowToPlain")
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(OverflowRatio<Overflowing<true>, PlainOverflow>)
    ->Name("FreshOverflowToPlain")
    ->Iterations(12)
    ->Unit(benchmark::kMillisecond);

}  // namespace
