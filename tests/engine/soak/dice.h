// Seeded choices for generated levels and games, the same with every standard library.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace testing_support {

class Dice {
public:
    explicit Dice(uint64_t seed) : generator_(seed) {}

    // Both ends are included.
    int Between(int low, int high) { return low + static_cast<int>(generator_() % (high - low + 1)); }
    bool Percent(int chance) { return Between(1, 100) <= chance; }
    int Index(const auto& list) { return Between(0, static_cast<int>(std::ssize(list)) - 1); }
    auto OneOf(const auto& list) { return list[Index(list)]; }

private:
    std::mt19937_64 generator_;
};

}  // namespace testing_support
