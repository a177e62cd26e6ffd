// The source of object ids, by which the presentation finds the node of a piece, an item or a line's head.
#pragma once

#include <cstdint>

namespace MatchThree {

class MatchUUIDCreator {
public:
    static MatchUUIDCreator& getInstance() {
        static MatchUUIDCreator instance;
        return instance;
    }

    uint64_t getUUID() { return currentUUID_++; }
    // The ids that `count` objects would have taken, for work that is decided without making them.
    void skipUUIDs(uint64_t count) { currentUUID_ += count; }

    // Every level counts from 1, so 0 can stand for no object.
    void clearUUID() { currentUUID_ = 1; }

private:
    uint64_t currentUUID_ = 1;
};

}  // namespace MatchThree
