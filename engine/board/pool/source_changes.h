// Counts the changes to what MatchDataPool::findSourceColumnRow reads besides the gravity lines: the tiles (their
// gravity, their portal links, the holes) and which cells hold a road end. What cells feed a cell stands while the
// count and the lines stand.
#pragma once

#include <cstdint>

namespace MatchThree {

// One count for the process, as BoardChanges: a change in another battle only costs a fresh lookup; what must never
// happen is a change that is not counted.
class SourceChanges {
public:
    static uint64_t count() { return count_; }
    static void note() { ++count_; }

private:
    static inline uint64_t count_ = 0;
};

}  // namespace MatchThree
