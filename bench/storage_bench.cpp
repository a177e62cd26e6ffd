// The cost of a save of the preferences, as the frame that ends a battle makes two: one changed value each.
//
// PreferencesSave runs the store's own Save, and SaveToWhatItWas runs it in turns with a save as the store made it
// before (the first way below) and reports the medians of the two ratios, `cpu_ratio` and `wall_ratio`. The
// Transaction cases write the same row straight through SQLite in the ways weighed for it, so that one run compares
// them on the same disk: the connection opened for each save or kept, and the journal's mode and syncing. Both times
// matter: the CPU time counts in a frame's budget, and the real time is how long the main thread waits for the disk.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "platform/storage/preferences.h"
#include "tests/support/folders.h"

namespace {

using testing_support::TempFolder;

struct Way {
    const char* name;
    bool kept;
    const char* journal;
    const char* synchronous;
};

constexpr Way kWays[] = {
    {"OpenedEachTime/DELETE/FULL", false, "DELETE", "FULL"},
    {"OpenedEachTime/DELETE/OFF", false, "DELETE", "OFF"},
    {"OpenedEachTime/WAL/FULL", false, "WAL", "FULL"},
    {"OpenedEachTime/WAL/NORMAL", false, "WAL", "NORMAL"},
    {"Kept/DELETE/FULL", true, "DELETE", "FULL"},
    {"Kept/TRUNCATE/FULL", true, "TRUNCATE", "FULL"},
    {"Kept/WAL/FULL", true, "WAL", "FULL"},
    {"Kept/WAL/NORMAL", true, "WAL", "NORMAL"},
};

class Connection {
public:
    Connection(const std::string& file, const Way& way) {
        sqlite3* raw = nullptr;
        const int status = sqlite3_open(file.c_str(), &raw);
        database_.reset(raw);
        if (status != SQLITE_OK) throw std::runtime_error(sqlite3_errstr(status));
        Run(std::string("PRAGMA journal_mode=") + way.journal);
        Run(std::string("PRAGMA synchronous=") + way.synchronous);
        Run("CREATE TABLE IF NOT EXISTS preferences (key BLOB PRIMARY KEY, value)");
    }

    void Write(int32_t value) {
        Run("BEGIN");
        sqlite3_stmt* raw = nullptr;
        sqlite3_prepare_v2(database_.get(), "REPLACE INTO preferences VALUES (?, ?)", -1, &raw, nullptr);
        const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> change(raw, sqlite3_finalize);
        sqlite3_bind_blob(raw, 1, "coins", 5, SQLITE_STATIC);
        sqlite3_bind_int(raw, 2, value);
        if (sqlite3_step(raw) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(database_.get()));
        Run("COMMIT");
    }

private:
    void Run(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(database_.get(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            const std::string reason = message ? message : "failed";
            sqlite3_free(message);
            throw std::runtime_error(reason);
        }
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> database_{nullptr, sqlite3_close};
};

void Transaction(benchmark::State& run) {
    const Way& way = kWays[run.range(0)];
    const TempFolder folder;
    const std::string file = (folder / "preferences.sqlite").string();
    std::unique_ptr<Connection> kept = std::make_unique<Connection>(file, way);
    if (!way.kept) kept.reset();
    int32_t value = 0;
    for (auto _ : run) {
        if (kept) {
            kept->Write(++value);
        } else {
            Connection(file, way).Write(++value);
        }
    }
    run.SetLabel(way.name);
}
BENCHMARK(Transaction)->DenseRange(0, std::size(kWays) - 1)->Unit(benchmark::kMicrosecond);

void PreferencesSave(benchmark::State& run) {
    const TempFolder folder;
    tf::Preferences preferences;
    preferences.Open(folder / "preferences.sqlite");
    int32_t value = 0;
    for (auto _ : run) {
        preferences.SetInt("coins", ++value);
        if (!preferences.Save()) throw std::runtime_error("the save failed");
    }
}
BENCHMARK(PreferencesSave)->Unit(benchmark::kMicrosecond);

struct Seconds {
    double cpu;
    double wall;
};

Seconds Now() {
    timespec cpu{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    const auto wall = std::chrono::steady_clock::now().time_since_epoch();
    return {static_cast<double>(cpu.tv_sec) + static_cast<double>(cpu.tv_nsec) * 1e-9,
            std::chrono::duration<double>(wall).count()};
}

template <typename Action>
Seconds Measure(const Action& action) {
    const Seconds before = Now();
    action();
    const Seconds after = Now();
    return {after.cpu - before.cpu, after.wall - before.wall};
}

double Median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples[samples.size() / 2];
}

void SaveToWhatItWas(benchmark::State& run) {
    const TempFolder folder;
    const std::string before = (folder / "before.sqlite").string();
    Connection(before, kWays[0]);
    tf::Preferences preferences;
    preferences.Open(folder / "preferences.sqlite");
    int32_t value = 0;
    std::vector<double> cpu;
    std::vector<double> wall;
    for (auto _ : run) {
        ++value;
        const Seconds mine = Measure([&] {
            preferences.SetInt("coins", value);
            if (!preferences.Save()) throw std::runtime_error("the save failed");
        });
        const Seconds old = Measure([&] { Connection(before, kWays[0]).Write(value); });
        cpu.push_back(mine.cpu / old.cpu);
        wall.push_back(mine.wall / old.wall);
    }
    run.counters["cpu_ratio"] = Median(cpu);
    run.counters["wall_ratio"] = Median(wall);
}
BENCHMARK(SaveToWhatItWas)->Iterations(400)->Unit(benchmark::kMicrosecond);

}  // namespace
