// A running hash of a game. Two games with the same digest posted the same messages in the same frames, and had the
// same board after each turn.
#pragma once

#include <cstdint>
#include <string>

namespace MatchThree {
class MatchDataPool;
class MsgBase;
}  // namespace MatchThree

namespace sim {

class Digest {
public:
    void AddMessage(int64_t frame, const MatchThree::MsgBase& message);
    // Pieces, items, score and missions.
    void AddBoard(const MatchThree::MatchDataPool& pool);

    uint64_t Value() const { return state_; }
    // Sixteen digits.
    static std::string ToHex(uint64_t value);

private:
    void Add(uint64_t number);

    uint64_t state_ = 0xcbf29ce484222325;
};

}  // namespace sim
