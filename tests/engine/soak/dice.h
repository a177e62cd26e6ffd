// Seeded choices for generated levels and games, the same with every standard library.
#pragma once

#include <cstdint>
#include <iterator>
#include <random>

namespace testing_support {

// What generated levels and games mix in. First leaves out what came after the first runs, so that the seeds of their
// findings keep their levels and games.
enum class Mix { First, Full };

class Dice {
public:
    explicit Dice(uint64_t seed) : generator_(seed) {}

    // Both ends are included.
    int Between(int low, int high) { return low + static_cast<int>(generator_() % (high - low + 1)); }
    bool Percent(int chance) { return Between(1, 100) <= chance; }
    int Index(const auto& list) { return Between(0, static_cast<int>(std::ssize(list)) - 1); }
    auto OneOf(const auto& list) { return list[Index(list)]; }

    // Dice of their own, which leave these as they are. Kinds of choice added since the first runs draw from a fork.
    Dice Fork() const {
        std::mt19937_64 copy = generator_;
        return Dice(copy() ^ 0x9e3779b97f4a7c15u);
    }

private:
    std::mt19937_64 generator_;
};

}  // namespace testing_support
