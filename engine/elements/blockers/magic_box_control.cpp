/*
 * Runs the magic boxes through waiting, striking and recovering, and picks the cells that a strike
 * hits. `updateBoxes` counts down the boxes that are not in their normal state; a strike runs one
 * `TargetSearch` and posts the chosen cells as a message. The search claims cells on the board
 * itself, so a later search passes over cells whose hit is still pending until it has to fall back
 * on them. `handleComplete` stays false while a recorded box is still waiting or recovering.
 */
#include "engine/elements/blockers/magic_box_control.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/board/board_queries.h"
#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"

namespace MatchThree {

namespace {

constexpr int kRecoveredLevel = 2;
// Boxes can arm each other for ever, directly or through stones and eggs. Past this, a box strikes nothing.
constexpr int kMostStrikesInMove = 25;

// A cell, and the id of the piece to hit there or 0 for whatever stands in it.
using Target = std::pair<CoordinateInt, uint64_t>;

// The cast relies on a block being either a piece or an `ItemBase`. An item without an attached
// piece gives 0, so the hit is not tied to one piece.
uint64_t idOfPieceIn(const BlockBase& block) {
    if (block.BlockType == Block_Pieces) return block.ObjUUID();
    const auto& item = static_cast<const ItemBase&>(block);
    const Pieces* held = item.isAttachPieces() ? static_cast<const AttachedItem&>(item).AttachPieces : nullptr;
    return held ? held->ObjUUID() : 0;
}

// Chooses the cells of one strike: the level's priorities, then resting pieces and obstacles, then falling pieces,
// then anything.
class TargetSearch {
public:
    explicit TargetSearch(MatchDataPool& level) : level_(level) {}

    // The calls stand in order of preference and share one limit: with `MagicboxMatchNum` at 5,
    // two priority blocks and two resting cells leave one target for a falling piece. It needs a
    // temporary, because it moves the result out.
    std::vector<Target> run() && {
        for (const auto& [priority, blocks] : priorityGroups()) takeBlocks(blocks);

        CellList cells = cellsOfMatchZone();
        std::erase_if(cells, [this](CoordinateInt cell) { return !level_.tileAt(cell); });
        // This pass also fills `falling_`, so it must come before the one that takes falling
        // pieces.
        takeResting(cells);
        takeBlocks(falling_);
        takeAny(cells);
        return std::move(targets_);
    }

private:
    OrderedMap<int32_t, BlockList> priorityGroups() const {
        OrderedMap<int32_t, BlockList> groups;
        for (const auto& [kind, priority] : level_.magicboxMatchPriorityList) {
            for (BlockBase* block : level_.elements(kind)) groups[priority].push_back(block);
        }
        return groups;
    }

    // `take` claims the cell, which makes the test fail for it at the next draw. The loop
    // therefore moves on to another cell, and two blocks in one cell give one target.
    void takeBlocks(const BlockList& blocks) {
        while (const auto index = pick(blocks, [this](const BlockBase* block) { return !isClaimed(block->cell()); })) {
            take(blocks[*index]->cell(), idOfPieceIn(*blocks[*index]));
        }
    }

    void takeResting(const CellList& cells) {
        while (const auto index = pick(cells, [this](CoordinateInt cell) { return visitForResting(cell); })) {
            const Pieces* pieces = level_.piecesAt(cells[*index]);
            take(cells[*index], pieces ? pieces->ObjUUID() : 0);
        }
    }

    // A cell without a piece needs an item that a match affects and must not hold a magic box. A
    // piece already in a match is refused; a falling one is refused too, but kept for the next
    // stage.
    bool visitForResting(CoordinateInt cell) {
        if (isClaimed(cell)) return false;
        Pieces* pieces = level_.piecesAt(cell);
        if (!pieces) return level_.itemsAt(cell).isHaveNeedEffectMatchItem() && !holdsBox(cell);
        if (!pieces->isMatchStateNone()) return false;
        // Noted again at every visit: the later draw ranges over the repeats.
        if (!pieces->isDropStateNone()) falling_.push_back(pieces);
        return pieces->isDropStateNone();
    }

    // A cell that another pending hit has claimed will do here.
    void takeAny(const CellList& cells) {
        // Claims are not consulted here, so the search has to look through its own targets, or it
        // could take one cell twice.
        const auto isNew = [this](CoordinateInt cell) {
            return !holdsBox(cell) && std::ranges::find(targets_, cell, &Target::first) == targets_.end();
        };
        while (const auto index = pick(cells, isNew)) take(cells[*index], 0);
    }

    template <typename List, typename Accept>
    std::optional<size_t> pick(const List& list, Accept accept) {
        if (std::ssize(targets_) >= level_.MagicboxMatchNum) return std::nullopt;
        return findFromRandomStart(list, accept);
    }

    void take(CoordinateInt cell, uint64_t piecesID) {
        level_.increaseStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
        targets_.emplace_back(cell, piecesID);
    }

    bool isClaimed(CoordinateInt cell) const {
        return level_.getExistStateAtColumnRow(cell.column, cell.row, ChessBoardState_SingleMatch);
    }
    bool holdsBox(CoordinateInt cell) const { return level_.itemsAt(cell).isHaveFixedItem(Ele_MagicBox); }

    MatchDataPool& level_;
    std::vector<Target> targets_;
    BlockList falling_;
};

}  // namespace

void MagicBoxControl::updateBoxes(float dTime) {
    for (ItemMagicBox* box : level.elements<ItemMagicBox>(Ele_MagicBox)) {
        // A true result from the countdown means that time is left, so the box keeps its state for
        // this frame.
        if (box->MagicBoxState == MB_State_Normal || box->decreaseCDTime(dTime)) continue;
        if (box->MagicBoxState == MB_State_WaitStrike) {
            strikeMatch(box);
            box->MagicBoxState = MB_State_Recovering;
            box->CutDownTime = MatchConfig::Cof_MagicBoxRecoverTime;
        } else {
            box->SetItemLevel(kRecoveredLevel);
            box->MagicBoxState = MB_State_Normal;
        }
    }
}

bool MagicBoxControl::handleComplete() {
    return !anyRecorded<ItemMagicBox>(level, Ele_MagicBox,
                                      [](const ItemMagicBox& box) { return box.MagicBoxState != MB_State_Normal; });
}

void MagicBoxControl::strikeMatch(ItemMagicBox* magicBox) {
    // Strikes 1 to 25 of a box find targets; at the 26th the count is already 25 and the message
    // goes out with an empty list. The box still recovers afterwards, so `handleComplete` can
    // become true again.
    const bool spent = std::ranges::count(strikers_, magicBox) >= kMostStrikesInMove;
    if (!spent) strikers_.push_back(magicBox);
    post(MsgStrikeMatchMagicBox(magicBox, spent ? std::vector<Target>() : TargetSearch(level).run()));
}

}  // namespace MatchThree
