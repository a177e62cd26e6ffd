// Blocks of one kind made in runs, so that a battle that makes thousands of pieces asks the heap for a few dozen runs
// instead of a block at a time.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace MatchThree {

// Every block lives until the runs are destroyed, the last made first.
template <typename Block>
class BlockRuns {
public:
    BlockRuns() = default;
    BlockRuns(const BlockRuns&) = delete;
    BlockRuns& operator=(const BlockRuns&) = delete;
    ~BlockRuns() {
        for (auto run = runs_.rbegin(); run != runs_.rend(); ++run) {
            for (size_t i = run->made; i-- > 0;) run->at(i)->~Block();
        }
    }

    template <typename... Args>
    Block* make(Args&&... args) {
        if (runs_.empty() || runs_.back().made == kRunLength) {
            runs_.push_back(Run{std::make_unique_for_overwrite<Slot[]>(kRunLength)});
        }
        Run& run = runs_.back();
        auto* block = new (run.slots[run.made].bytes) Block(std::forward<Args>(args)...);
        ++run.made;
        return block;
    }

private:
    // Under AddressSanitizer each block has an allocation of its own, so that a read past one is still caught.
#ifdef __SANITIZE_ADDRESS__
    static constexpr size_t kRunLength = 1;
#else
    static constexpr size_t kRunLength = 64;
#endif

    struct Slot {
        alignas(Block) std::byte bytes[sizeof(Block)];
    };
    struct Run {
        std::unique_ptr<Slot[]> slots;
        size_t made = 0;

        Block* at(size_t i) { return std::launder(reinterpret_cast<Block*>(slots[i].bytes)); }
    };

    std::vector<Run> runs_;
};

}  // namespace MatchThree
