// The cells of the match zone whose piece or items are being matched, recover or combine: what the match control's
// timers and its answer that the board is still walk. Kept from frame to frame, and brought up to date at the cells
// that the board notes.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/board/board_stamp.h"
#include "engine/board/cells/match_item.h"

namespace MatchThree {

class MatchDataPool;

template <class Block>
bool isBusy(const Block* block) {
    return block && !(block->isMatchStateNone() && block->isMatchRecoverStateNone());
}

// Most cells hold no item: one test for the three layers, without a branch for each.
inline bool holdsLayered(const MatchItem& items) {
    const std::array<ItemBase*, 3>& layers = items.layers();
    return (layers[0] != nullptr) | (layers[1] != nullptr) | (layers[2] != nullptr);
}

class ActiveCells {
public:
    explicit ActiveCells(const MatchDataPool& level) : level(level) {}

    // Column by column. In the frames that only wait for timers the board has not changed since the last sweep, which
    // is kept; after a change noted at its cells, only those cells are looked at again.
    const std::vector<CoordinateInt>& now() {
        if (stamp_ != BoardStamp::now()) catchUp();
        assert(cells_ == sweep(level) && "a change to the board went uncounted");
        return cells_;
    }
    // The same by a fresh sweep, for the checks of builds with assertions.
    static std::vector<CoordinateInt> sweep(const MatchDataPool& level);

    // The cells that the upkeep found holding a special, for the look for specials to queue, which would otherwise walk
    // the same notes again: every one noted since the count given, when noted since no later one.
    bool notesSpecialsSince(uint64_t changes) const { return specialsSince_ && *specialsSince_ <= changes; }
    const std::vector<CoordinateInt>& notedSpecials() const { return specials_; }
    // The look has taken the specials noted up to the count given.
    void specialsTaken(uint64_t changes) {
        specials_.clear();
        specialsSince_ = changes;
    }

private:
    // Brings the list up to date with a board that changed since.
    void catchUp();
    bool update(const BoardStamp& stamp);
    void list();

    const MatchDataPool& level;
    BoardStamp stamp_;
    std::vector<CoordinateInt> cells_;
    // For each cell of the board's grid, column by column: whether cells_ lists it, and the number of the update that
    // last looked at it, since the board notes a cell many times over while its piece moves.
    std::vector<uint8_t> listed_;
    std::vector<uint32_t> lookedAt_;
    uint32_t updates_ = 0;
    // None once the cells have been listed anew, or the list has grown past its bound with no look to take it.
    std::vector<CoordinateInt> specials_;
    std::optional<uint64_t> specialsSince_;
};

}  // namespace MatchThree
