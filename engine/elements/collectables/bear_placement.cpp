/*
 * Searches at random for an arrangement of bears and touches the board only when the search is
 * over. `arrange` marks the cells of existing bears, then starts one `Attempt` after another from
 * that same grid. The first attempt that fits every bear wins; after 10,000 failures the fullest
 * one is used. `randomCreateBearWithConfig` sorts large bears to the front, because small ones
 * placed early would break up the room that large ones need.
 */
#include "engine/elements/collectables/bear_placement.h"

#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "engine/board/support/log.h"

namespace MatchThree {

namespace {

constexpr int kMaxAttempts = 10'000;

// One try at finding room for every bear. Nothing is created on the board.
class Attempt {
public:
    Attempt(const MatchDataPool& level, Grid<bool> taken) : level_(level), taken_(std::move(taken)) {}

    // False as soon as a bear finds no room.
    bool place(const RandomAddBearConfig& rule) {
        CellList anchors = level_.couldRandomBearPosList;
        std::erase_if(anchors, [this](CoordinateInt cell) { return !isInZone(cell); });
        for (int placed = 0; placed < rule.count; ++placed) {
            // Bears placed earlier in this attempt may have covered some anchors, so these are
            // dropped before each new bear.
            std::erase_if(anchors, [this](CoordinateInt cell) { return taken_[cell]; });
            if (!placeOne(rule, anchors)) return false;
        }
        return true;
    }

    const std::vector<RecordRandomAddBear>& bears() const { return bears_; }

private:
    // An anchor that fails is not tried again for this rule.
    bool placeOne(const RandomAddBearConfig& rule, CellList& anchors) {
        while (!anchors.empty()) {
            const auto anchor = anchors.begin() + MatchDataPool::randomIndex(anchors.size());
            if (placeAt(*anchor, rule)) return true;
            // During an attempt cells become taken but are not freed, so an anchor that fails now
            // would fail later too. Dropping it also makes the loop end.
            anchors.erase(anchor);
        }
        return false;
    }

    bool placeAt(CoordinateInt anchor, const RandomAddBearConfig& rule) {
        // Values other than 0 and 1 leave the orientation open: a random draw decides which is
        // tried first, and the other follows if that one does not fit.
        if (rule.rotate == 0 || rule.rotate == 1) return checkCouldAddNewBear(anchor, rule.level, rule.rotate == 1);
        const bool rotate = MatchDataPool::RandomInt(0, 1) == 1;
        return checkCouldAddNewBear(anchor, rule.level, rotate) || checkCouldAddNewBear(anchor, rule.level, !rotate);
    }

    // Confirms the bear when it fits.
    bool checkCouldAddNewBear(CoordinateInt anchor, int bearLevel, bool rotate) {
        // The level may not exceed the shorter side of the grid: with 9 columns and 11 rows, level
        // 10 is refused before its cells are worked out.
        if (bearLevel < 1 || bearLevel > std::min(taken_.columns(), taken_.rows())) return false;
        const CellList cells = ItemBearBottomIce::cellsCovered(anchor, bearLevel, rotate);
        const bool fits = std::ranges::all_of(cells, [this](CoordinateInt cell) {
            // The zone is tested first, so a cell outside it is not looked up in `taken_`.
            return isInZone(cell) && !taken_[cell] && level_.itemsAt(cell).isHaveFixedItem(Ele_Ice);
        });
        if (!fits) return false;
        // Cells are marked after the whole bear has passed, so a refused bear leaves no trace in
        // the grid.
        for (CoordinateInt cell : cells) taken_[cell] = true;
        bears_.push_back({anchor.column, anchor.row, bearLevel, rotate ? 1 : 0});
        return true;
    }

    bool isInZone(CoordinateInt cell) const { return level_.isMatchZoneColumnRow(cell, /*includeOverLap=*/false); }

    const MatchDataPool& level_;
    Grid<bool> taken_;
    std::vector<RecordRandomAddBear> bears_;
};

Grid<bool> cellsOfExistingBears(const MatchDataPool& level) {
    Grid<bool> taken(MatchDataPool::TotalNumColumns, MatchDataPool::TotalNumRows);
    for (const ItemBearBottomIce* bear : level.elements<ItemBearBottomIce>(Ele_BearBottomIce)) {
        for (CoordinateInt cell : bear->getHoldPositionList()) {
            // A bear that reaches past the grid marks just the cells inside it.
            if (taken.contains(cell)) taken[cell] = true;
        }
    }
    return taken;
}

std::vector<RecordRandomAddBear> arrange(const MatchDataPool& level, const std::vector<RandomAddBearConfig>& rules) {
    const Grid<bool> taken = cellsOfExistingBears(level);
    std::vector<RecordRandomAddBear> best;
    for (int attempts = 0; attempts < kMaxAttempts; ++attempts) {
        Attempt attempt(level, taken);
        // `all_of` stops at the first rule that fails, so the smaller bears behind it are missing
        // from this attempt's count.
        if (std::ranges::all_of(rules, [&](const auto& rule) { return attempt.place(rule); })) return attempt.bears();
        // Attempts are compared by the number of bears, not by their size, and of two equal ones
        // the earlier stays.
        if (attempt.bears().size() > best.size()) best = attempt.bears();
    }
    logLine(LogLevel::Warning,
            "[match] the level's random bears do not all fit under the ice; placed " + std::to_string(best.size()));
    return best;
}

}  // namespace

void randomCreateBearWithConfig(MatchDataPool& level, std::vector<RandomAddBearConfig> rules) {
    constexpr int kUpright = 1;
    constexpr int kRotated = 2;
    std::ranges::stable_sort(rules, std::greater(), &RandomAddBearConfig::level);
    for (const RecordRandomAddBear& bear : arrange(level, rules)) {
        // The record keeps the orientation as 0 or 1, while the board is given 1 or 2.
        level.createElementAtColumnRow(bear.column, bear.row, Ele_BearBottomIce, bear.level,
                                       bear.rotate == 1 ? kRotated : kUpright);
    }
}

}  // namespace MatchThree
