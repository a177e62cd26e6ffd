/*
 * Builds the index of gravity lines whole, where the header's inline code only steps it from
 * change to change. When the lines or the grid's size change, catchUp runs findPlaces and then
 * sweep, which sizes its bits by the word ranges that findPlaces lays out; sweep alone runs when
 * the board's notes do not reach back far enough. The feeding cells and the counts of givers come
 * later, through findSources and refeed, since they read the facts that sweep fills. In builds
 * with asserts, matchesBoard and feedMatchesBoard work the same state out afresh and compare.
 */
#include "engine/turn/drop/line_index.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

namespace MatchThree {

namespace {

constexpr size_t kBits = LineIndex::kWordBits;

}  // namespace

// Needs lasting_ filled for the cell first. catchUp joins the same three parts for a noted cell,
// but with its caller's factsOf, so matchesBoard also shows when that one and the reader disagree.
LineIndex::Facts LineIndex::factsNow(CoordinateInt cell) const {
    return (level_._chessBoard[cell] ? 0 : kEmpty) | reader_.factsOf(cell) | lasting_[indexOf(cell)];
}

void LineIndex::caughtUp() {
    seen_ = BoardChanges::count();
    assert(matchesBoard() && "a change to the board went unnoted");
    assert((!feedReady_ || feedMatchesBoard()) && "a served place was missed");
}

void LineIndex::findPlaces() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    columns_ = level_._chessBoard.columns();
    rows_ = level_._chessBoard.rows();
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);

    // Counts go one slot late, so that the running sum turns them into starts: cells with 2, 0 and
    // 1 places give 0, 2, 0, 1 and then 0, 2, 2, 3.
    placesBegin_.assign(cells + 1, 0);
    for (const CellList& line : lines) {
        for (CoordinateInt cell : line) ++placesBegin_[indexOf(cell) + 1];
    }
    for (size_t i = 0; i < cells; ++i) placesBegin_[i + 1] += placesBegin_[i];
    wordsBegin_.assign(1, 0);
    // Each line starts on a word of its own. Lines of 70 and 5 cells begin at words 0 and 2, and
    // index 69 of the first is bit 5 of word 1. An empty line takes no word, which is why
    // nextServed checks the length before it reads one.
    for (const CellList& line : lines) wordsBegin_.push_back(wordsBegin_.back() + (line.size() + kBits - 1) / kBits);
    places_.resize(placesBegin_[cells]);
    std::vector<uint32_t> next(placesBegin_.begin(), placesBegin_.end() - 1);
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t index = 0; index < lines[line].size(); ++index) {
            places_[next[indexOf(lines[line][index])]++] = {static_cast<uint32_t>(line),
                                                            static_cast<uint32_t>(wordsBegin_[line] + index / kBits),
                                                            uint64_t{1} << (index % kBits)};
        }
    }

    linesFound_ = level_.moveLinesFound;
    feedReady_ = false;
}

// Indexes by the board's own row count, kept in sourceRows_, and not by rows_: sourcesOf may call
// this before an update has taken in a new grid size. The loops run column first to match that
// index.
void LineIndex::findSources() const {
    const Grid<PiecesSlot>& board = level_._chessBoard;
    sourceRows_ = static_cast<size_t>(board.rows());
    sources_.clear();
    sourcesBegin_.assign(1, 0);
    CellList found;
    for (int32_t column = 0; column < board.columns(); ++column) {
        for (int32_t row = 0; row < board.rows(); ++row) {
            level_.findSourceColumnRow(column, row, found);
            sources_.insert(sources_.end(), found.begin(), found.end());
            sourcesBegin_.push_back(static_cast<uint32_t>(sources_.size()));
        }
    }
    const size_t cells = sourcesBegin_.size() - 1;
    // Turns the lists round, so that feed can go from a changed cell to those it serves. If cells
    // 0 and 1 of three are both fed by cell 2, targetsBegin_ becomes 0, 0, 0, 2 and targets_ 0, 1.
    targetsBegin_.assign(cells + 1, 0);
    for (CoordinateInt source : sources_)
        ++targetsBegin_[static_cast<size_t>(source.column) * sourceRows_ + source.row + 1];
    for (size_t i = 0; i < cells; ++i) targetsBegin_[i + 1] += targetsBegin_[i];
    targets_.resize(sources_.size());
    std::vector<uint32_t> next(targetsBegin_.begin(), targetsBegin_.end() - 1);
    for (size_t target = 0; target < cells; ++target) {
        for (uint32_t i = sourcesBegin_[target]; i < sourcesBegin_[target + 1]; ++i) {
            const CoordinateInt source = sources_[i];
            targets_[next[static_cast<size_t>(source.column) * sourceRows_ + source.row]++] =
                static_cast<uint32_t>(target);
        }
    }
    sourcesFound_ = SourceChanges::count();
    sourcesLines_ = level_.moveLinesFound;
    // feed steps givers_ along targets_, so counts made from the old lists must not be stepped
    // along the new ones.
    feedReady_ = false;
}

void LineIndex::refeed() {
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    if (sourcesFound_ != SourceChanges::count() || sourcesLines_ != level_.moveLinesFound ||
        sourceRows_ != static_cast<size_t>(rows_) || sourcesBegin_.size() != cells + 1) {
        findSources();
    }
    givers_.assign(cells, 0);
    for (size_t at = 0; at < cells; ++at) {
        for (uint32_t i = sourcesBegin_[at]; i < sourcesBegin_[at + 1]; ++i)
            givers_[at] += gives(facts_[indexOf(sources_[i])]);
    }
    // Two sets of bits tell apart a cell that has feeding cells but no giver, which nextServed
    // counts as unserved, from one that has no feeding cells at all, which it does not count.
    servedBits_.assign(wantedBits_.size(), 0);
    sourcedBits_.assign(wantedBits_.size(), 0);
    for (size_t at = 0; at < cells; ++at) {
        for (uint32_t place = placesBegin_[at]; place < placesBegin_[at + 1]; ++place) {
            const Place& spot = places_[place];
            if (givers_[at] > 0) servedBits_[spot.word] |= spot.bit;
            if (sourcesBegin_[at + 1] > sourcesBegin_[at]) sourcedBits_[spot.word] |= spot.bit;
        }
    }
    feedSources_ = sourcesFound_;
    feedLines_ = sourcesLines_;
    feedReady_ = true;
    assert(feedMatchesBoard());
}

// Goes by the feeding cells as last found, even if a tile has changed since: update finds them
// again only after catchUp, whose assert runs this.
bool LineIndex::feedMatchesBoard() const {
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    if (givers_.size() != cells) return false;
    for (size_t at = 0; at < cells; ++at) {
        uint16_t givers = 0;
        for (uint32_t i = sourcesBegin_[at]; i < sourcesBegin_[at + 1]; ++i)
            givers += gives(facts_[indexOf(sources_[i])]);
        if (givers != givers_[at]) return false;
        for (uint32_t place = placesBegin_[at]; place < placesBegin_[at + 1]; ++place) {
            const Place& spot = places_[place];
            if (((servedBits_[spot.word] & spot.bit) != 0) != (givers > 0)) return false;
            if (((sourcedBits_[spot.word] & spot.bit) != 0) != (sourcesBegin_[at + 1] > sourcesBegin_[at]))
                return false;
        }
    }
    return true;
}

bool LineIndex::areSourcesOf(std::span<const CoordinateInt> sources, CoordinateInt cell) const {
    CellList found;
    level_.findSourceColumnRow(cell.column, cell.row, found);
    return std::ranges::equal(sources, found);
}

void LineIndex::rewatch() {
    watched_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 0);
    // A cell given twice is flagged once and so counted once, as recheck steps the count once for
    // each cell.
    for (CoordinateInt cell : watchedCells_) {
        if (cell.column >= 0 && cell.column < columns_ && cell.row >= 0 && cell.row < rows_)
            watched_[indexOf(cell)] = 1;
    }
    watchedWanted_ = freshWatchedWanted();
    watchReady_ = true;
}

size_t LineIndex::freshWatchedWanted() const {
    size_t wanted = 0;
    for (size_t at = 0; at < watched_.size(); ++at) wanted += watched_[at] && (facts_[at] & wantMask_) == wanted_;
    return wanted;
}

void LineIndex::sweep() {
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    const size_t cells = static_cast<size_t>(columns_) * static_cast<size_t>(rows_);
    facts_.resize(cells);
    lasting_.resize(cells);
    // catchUp raises updates_ before it compares, so no cell passes for already looked at in the
    // next update.
    lookedAt_.assign(cells, updates_);
    for (int32_t column = 0; column < columns_; ++column) {
        for (int32_t row = 0; row < rows_; ++row) {
            lasting_[indexOf({column, row})] = reader_.lastingFactsOf({column, row});
            facts_[indexOf({column, row})] = factsNow({column, row});
        }
    }
    // What changed is not known here, so every fact counts as changed now, and isSteadySince says
    // no for any earlier count.
    changedAt_.fill(BoardChanges::count());
    feedReady_ = false;
    // Flagged again, for the grid as it now is, once the update is done.
    watched_.assign(cells, 0);
    watchReady_ = false;
    wantedBits_.assign(wordsBegin_.back(), 0);
    wantedCount_.assign(lines.size(), 0);
    emptyCount_.assign(lines.size(), 0);
    wantedLines_.assign((lines.size() + kBits - 1) / kBits, 0);
    openLines_.assign(wantedLines_.size(), 0);
    for (size_t line = 0; line < lines.size(); ++line) {
        for (size_t index = 0; index < lines[line].size(); ++index) {
            const Facts facts = facts_[indexOf(lines[line][index])];
            emptyCount_[line] += facts & kEmpty;
            if ((facts & wantMask_) != wanted_) continue;
            wantedBits_[wordsBegin_[line] + index / kBits] |= uint64_t{1} << (index % kBits);
            ++wantedCount_[line];
        }
        // Flipping sets the bit, as the words were just cleared and each line comes up once.
        if (wantedCount_[line] > 0) flip(wantedLines_, line);
        if (emptyCount_[line] > 0) flip(openLines_, line);
    }
}

bool LineIndex::matchesBoard() const {
    for (int32_t column = 0; column < columns_; ++column) {
        for (int32_t row = 0; row < rows_; ++row) {
            const size_t at = indexOf({column, row});
            if (lasting_[at] != reader_.lastingFactsOf({column, row}) || facts_[at] != factsNow({column, row})) {
                return false;
            }
        }
    }
    const std::vector<CellList>& lines = level_.totalMoveLineList;
    for (size_t line = 0; line < lines.size(); ++line) {
        size_t empty = 0;
        size_t wanted = 0;
        for (size_t index = 0; index < lines[line].size(); ++index) {
            const Facts facts = factsNow(lines[line][index]);
            const bool isWanted = (facts & wantMask_) == wanted_;
            const bool listed = (wantedBits_[wordsBegin_[line] + index / kBits] >> (index % kBits)) & 1;
            if (isWanted != listed) return false;
            empty += facts & kEmpty;
            wanted += isWanted;
        }
        if (empty != emptyCount_[line] || wanted != wantedCount_[line]) return false;
        const auto isSet = [line](const LineBits& bits) { return (bits[line / kBits] >> (line % kBits)) & 1; };
        if (isSet(wantedLines_) != (wanted > 0) || isSet(openLines_) != (empty > 0)) return false;
    }
    // Until rewatch has run, the flags are cleared and the count may be an old one, so there is
    // nothing to compare.
    return !watchReady_ || watchedWanted_ == freshWatchedWanted();
}

}  // namespace MatchThree
