// The cost of calling a bound method from Lua, the script's own loop included.
#include <benchmark/benchmark.h>

#include "platform/script/binder.h"
#include "platform/script/lua_state.h"

namespace {

struct Counter : tf::Object {
    int Add(int amount) { return total += amount; }
    int total = 0;
};

void BoundMethodCall(benchmark::State& run) {
    constexpr int kCallsPerBatch = 10000;
    Counter counter;
    tf::LuaState lua;
    lua.Module().Class<Counter>("Counter").Method("Add", &Counter::Add).Field("total", &Counter::total);
    const tf::LuaValue loop =
        lua.Evaluate("function(counter, n) counter.total = 0 for _ = 1, n do counter:Add(1) end end");
    while (run.KeepRunningBatch(kCallsPerBatch)) loop.Call(counter, kCallsPerBatch);
}
BENCHMARK(BoundMethodCall);

}  // namespace
