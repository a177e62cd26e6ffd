// Times a reader against a standard JSON parser on the same two texts, of 100,000 and of 1,000,000 members, in the same
// run, so that the ratios between them stand however busy the machine is.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace testing_support {

constexpr int kFewer = 100'000;
constexpr int kMore = 1'000'000;

inline double Seconds(const std::function<void()>& step) {
    const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// `read` is given each text that `make` writes, and which of the two it is (0 for the smaller), and answers the
// seconds of what it did that count. Reports the mean milliseconds of a run, `<prefix>100k_ms` and `<prefix>1M_ms`;
// `growth`, the second over the first, and `standard_growth`, the parser's; `to_standard_100k` and `to_standard_1M`;
// and `text_1M_MB`.
inline void AgainstStandard(benchmark::State& state, std::string (*make)(int),
                            const std::function<double(const std::string& text, int size)>& read,
                            const std::string& prefix = "") {
    const std::string texts[] = {make(kFewer), make(kMore)};
    double took[2] = {};
    double parsed[2] = {};
    for (auto _ : state) {
        for (int size = 0; size < 2; ++size) {
            took[size] += read(texts[size], size);
            parsed[size] += Seconds([&] { benchmark::DoNotOptimize(nlohmann::json::parse(texts[size])); });
        }
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters[prefix + "100k_ms"] = took[0] / runs * 1000;
    state.counters[prefix + "1M_ms"] = took[1] / runs * 1000;
    state.counters["growth"] = took[1] / took[0];
    state.counters["standard_growth"] = parsed[1] / parsed[0];
    state.counters["to_standard_100k"] = took[0] / parsed[0];
    state.counters["to_standard_1M"] = took[1] / parsed[1];
    state.counters["text_1M_MB"] = static_cast<double>(texts[1].size()) / 1e6;
}

}  // namespace testing_support
