// The stage of the watchdog's tests: a state whose calls from C++ may take 0.2 s, the bound functions that spin,
// call back and poke it, and what it logs.
#pragma once

#include <chrono>
#include <csignal>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/script/binder.h"
#include "platform/script/lua_state.h"
#include "tests/platform/fixtures/log_capture.h"

namespace tf {

inline double ProcessorSeconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

class Watchdog : public testing::Test {
protected:
    Watchdog() {
        state.LimitCallTime(std::chrono::milliseconds(200));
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

}  // namespace tf
