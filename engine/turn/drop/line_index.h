// What drop model 2 asks of the gravity lines in every pass: where each cell stands on them, which cells feed it, and
// what the pass reads of each cell that can change while the lines stay (its facts: whether it is empty, and the
// drop's own tests). The places stay as they were when the lines were found, and the feeding cells as long as no tile
// or road end changes either; the facts are kept up to date from the board's notes of its changes, so that a pass
// looks only where a piece may be missing, and can tell that nothing it reads has changed although the board has.
// For each cell it also counts the feeding cells that could give it a piece, so that a pass passes over the cells to
// fill that none can serve.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/board/pool/source_changes.h"
#include "engine/board/support/board_changes.h"

namespace MatchThree {

// A cell of a line, by the line's position in MatchDataPool::totalMoveLineList and the cell's index in it.
struct LinePlace {
    size_t line = 0;
    size_t index = 0;
    bool operator==(const LinePlace&) const = default;
};

class LineIndex {
public:
    // Bits of what a pass reads of a cell. Every one must change only with a change that the board notes at that
    // cell, or with one to the whole board.
    using Facts = uint8_t;
    static constexpr Facts kEmpty = 1;
    static constexpr int32_t kFactBits = 8;
    static constexpr size_t kWordBits = 64;

    // Gives the facts besides kEmpty.
    class Reader {
    public:
        // Those that may change with a change noted at the cell.
        virtual Facts factsOf(CoordinateInt cell) const = 0;
        // Those that change only with a change to the whole board.
        virtual Facts lastingFactsOf(CoordinateInt cell) const = 0;

    protected:
        ~Reader() = default;
    };

    // A cell is wanted when its facts, masked with `wantMask`, are `wanted`. A cell is served when one of its feeding
    // cells has every fact of `gives`.
    LineIndex(const MatchDataPool& level, const Reader& reader, Facts wantMask, Facts wanted, Facts gives)
        : level_(level), reader_(reader), wantMask_(wantMask), wanted_(wanted), gives_(gives) {}

    // Catches up with the board: cheap when nothing changed, or only noted cells did. `factsOf(cell, piece)` answers
    // as the reader's factsOf does, for the cells looked at again, given the piece that the cell holds or null; being
    // known here, it can be inlined into that look, which a pass makes after every piece that it sets going.
    template <class FactsOf>
    void update(const FactsOf& factsOf) {
        if (seen_ != BoardChanges::count() || linesFound_ != level_.moveLinesFound ||
            columns_ != level_._chessBoard.columns() || rows_ != level_._chessBoard.rows()) {
            catchUp(factsOf);
        }
        if (!feedReady_ || feedSources_ != SourceChanges::count() || feedLines_ != level_.moveLinesFound) refeed();
        if (!watchReady_) rewatch();
    }

    // The wanted places of a line from an index on, up to the first whose cell is served (or the line's end): `index`
    // is that place, or the line's length; `anyWanted` tells whether there was a wanted place up to it or it, and
    // `unserved` counts those of them whose cell has feeding cells, none of which could give it a piece.
    struct Served {
        size_t index = 0;
        bool anyWanted = false;
        uint64_t unserved = 0;
    };
    // As of the last update.
    Served nextServed(size_t line, size_t index) const {
        assert(feedReady_ && "the served places are asked before an update");
        const size_t size = level_.totalMoveLineList[line].size();
        Served served{size, false, 0};
        if (index >= size) return served;
        const size_t end = wordsBegin_[line + 1];
        size_t word = wordsBegin_[line] + index / kWordBits;
        uint64_t from = ~uint64_t{0} << (index % kWordBits);
        for (;; from = ~uint64_t{0}) {
            const uint64_t wanted = wantedBits_[word] & from;
            const uint64_t pull = wanted & servedBits_[word];
            // Up to the first served place, or the whole word.
            const uint64_t upTo = pull ? (pull ^ (pull - 1)) : ~uint64_t{0};
            served.anyWanted |= wanted != 0;
            // Few bits are set, and the build's processor may lack an instruction that counts them.
            for (uint64_t unserved = wanted & ~servedBits_[word] & sourcedBits_[word] & upTo; unserved != 0;
                 unserved &= unserved - 1) {
                ++served.unserved;
            }
            if (pull) {
                served.index = (word - wordsBegin_[line]) * kWordBits + static_cast<size_t>(std::countr_zero(pull));
                return served;
            }
            if (++word == end) return served;
        }
    }

    // As of the last update.
    bool isWanted(CoordinateInt cell) const { return (facts_[indexOf(cell)] & wantMask_) == wanted_; }
    // The first line from `from` on that has a wanted place, or that is not full; the number of lines when none has.
    size_t nextWithWanted(size_t from) const { return nextSet(wantedLines_, from); }
    size_t nextNotFull(size_t from) const { return nextSet(openLines_, from); }
    // A bit for each line, in words of kWordBits.
    using LineBits = std::vector<uint64_t>;
    // The same, among the lines whose bits are set in `among`, which has a word for every kWordBits lines.
    size_t nextNotFull(size_t from, const LineBits& among) const {
        assert(among.size() == openLines_.size());
        const size_t lines = emptyCount_.size();
        for (size_t word = from / kWordBits; from < lines; from = ++word * kWordBits) {
            const uint64_t set = openLines_[word] & among[word] & (~uint64_t{0} << (from % kWordBits));
            if (set) return std::min(lines, word * kWordBits + static_cast<size_t>(std::countr_zero(set)));
        }
        return lines;
    }

    // The cells whose wanted ones are counted, from the next update on; those beyond the grid are left out.
    void watch(std::span<const CoordinateInt> cells) {
        watchedCells_.assign(cells.begin(), cells.end());
        std::ranges::fill(watched_, 0);
        watchReady_ = false;
    }
    // As of the last update.
    bool isAnyWatchedWanted() const { return watchedWanted_ > 0; }

    // Whether none of the facts of the mask has changed in any cell since BoardChanges::count stood at `since`, as far
    // as the last update can tell: a fact that changed and changed back may count as changed.
    bool isSteadySince(uint64_t since, Facts mask) const {
        for (int32_t bit = 0; bit < kFactBits; ++bit) {
            if ((mask >> bit & 1) && changedAt_[bit] > since) return false;
        }
        return true;
    }

    // What MatchDataPool::findSourceColumnRow gives now, as the tiles and road ends stand: those of every cell are
    // found again once the lines are, or a tile or a road end changes (SourceChanges). It holds until the next call.
    std::span<const CoordinateInt> sourcesOf(CoordinateInt cell) const {
        if (sourcesFound_ != SourceChanges::count() || sourcesLines_ != level_.moveLinesFound) findSources();
        if (!level_._chessBoard.contains(cell)) return {};
        const size_t at = static_cast<size_t>(cell.column) * sourceRows_ + static_cast<size_t>(cell.row);
        const std::span<const CoordinateInt> sources(sources_.data() + sourcesBegin_[at],
                                                     sources_.data() + sourcesBegin_[at + 1]);
        assert(areSourcesOf(sources, cell) && "a change to a tile or a road end went uncounted");
        return sources;
    }

private:
    size_t indexOf(CoordinateInt cell) const {
        return static_cast<size_t>(cell.column) * static_cast<size_t>(rows_) + static_cast<size_t>(cell.row);
    }
    template <class FactsOf>
    void catchUp(const FactsOf& factsOf) {
        const Grid<PiecesSlot>& board = level_._chessBoard;
        if (linesFound_ != level_.moveLinesFound || columns_ != board.columns() || rows_ != board.rows()) {
            findPlaces();
            sweep();
        } else {
            ++updates_;
            const bool noted = BoardChanges::forEachCellSince(seen_, [&](int32_t column, int32_t row) {
                if (!board.contains(column, row)) return;
                const size_t at = indexOf({column, row});
                if (std::exchange(lookedAt_[at], updates_) == updates_) return;
                const Pieces* piece = board(column, row);
                recheck(at, (piece ? 0 : kEmpty) | factsOf(CoordinateInt(column, row), piece) | lasting_[at]);
            });
            if (!noted) sweep();
        }
        caughtUp();
    }
    void caughtUp();
    void findPlaces();
    void sweep();
    Facts factsNow(CoordinateInt cell) const;
    // Takes the facts of the cell at `at` as they now are. Its one caller, catchUp, runs it for nearly every cell that
    // the board notes.
    [[gnu::always_inline]] void recheck(size_t at, Facts facts) {
        const Facts was = std::exchange(facts_[at], facts);
        const Facts changed = facts ^ was;
        if (!changed) return;
        for (unsigned bits = changed; bits != 0; bits &= bits - 1)
            changedAt_[std::countr_zero(bits)] = BoardChanges::count();
        if (feedReady_ && gives(facts) != gives(was)) feed(at, gives(facts) ? 1 : -1);
        const bool isWanted = (facts & wantMask_) == wanted_;
        const bool wasWanted = (was & wantMask_) == wanted_;
        if (isWanted != wasWanted && watched_[at]) watchedWanted_ += isWanted ? 1 : -1;
        if (!(changed & kEmpty) && isWanted == wasWanted) return;
        for (uint32_t place = placesBegin_[at]; place < placesBegin_[at + 1]; ++place) {
            const auto [line, word, bit] = places_[place];
            if (changed & kEmpty) {
                const size_t empty = emptyCount_[line] += (facts & kEmpty) ? 1 : -1;
                if (empty == ((facts & kEmpty) ? 1 : 0)) flip(openLines_, line);
            }
            if (isWanted == wasWanted) continue;
            wantedBits_[word] ^= bit;
            const size_t wanted = wantedCount_[line] += isWanted ? 1 : -1;
            if (wanted == (isWanted ? 1 : 0)) flip(wantedLines_, line);
        }
    }
    bool matchesBoard() const;
    size_t nextSet(const LineBits& bits, size_t from) const {
        const size_t lines = emptyCount_.size();
        for (size_t word = from / kWordBits; from < lines; from = ++word * kWordBits) {
            const uint64_t set = bits[word] & (~uint64_t{0} << (from % kWordBits));
            if (set) return std::min(lines, word * kWordBits + static_cast<size_t>(std::countr_zero(set)));
        }
        return lines;
    }
    static void flip(LineBits& bits, size_t line) { bits[line / kWordBits] ^= uint64_t{1} << (line % kWordBits); }
    // Flags the watched cells for the grid as it stands, and counts those wanted.
    void rewatch();
    size_t freshWatchedWanted() const;
    void findSources() const;
    bool areSourcesOf(std::span<const CoordinateInt> sources, CoordinateInt cell) const;
    bool gives(Facts facts) const { return (facts & gives_) == gives_; }
    // Counts again the giving feeding cells of every cell, and sets the bits of the places from them.
    void refeed();
    // The cell at `at` has begun (+1) or ceased (-1) to give a piece.
    // Inlined into recheck, as often as a piece is set going or arrives.
    [[gnu::always_inline]] void feed(size_t at, int delta) {
        for (uint32_t i = targetsBegin_[at]; i < targetsBegin_[at + 1]; ++i) {
            const uint32_t target = targets_[i];
            const uint16_t was = givers_[target];
            givers_[target] = static_cast<uint16_t>(was + delta);
            // Only a cell that becomes served, or ceases to be, changes its bits.
            if ((was == 0) == (givers_[target] == 0)) continue;
            for (uint32_t place = placesBegin_[target]; place < placesBegin_[target + 1]; ++place) {
                servedBits_[places_[place].word] ^= places_[place].bit;
            }
        }
    }
    bool feedMatchesBoard() const;

    const MatchDataPool& level_;
    const Reader& reader_;
    Facts wantMask_;
    Facts wanted_;
    Facts gives_;
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
    // MatchDataPool::moveLinesFound when the places were found, and BoardChanges::count at the last update.
    uint64_t linesFound_ = kNever;
    uint64_t seen_ = kNever;
    int32_t columns_ = 0;
    int32_t rows_ = 0;

    // A place of a cell: its line, and its word and bit in the bits of the places below.
    struct Place {
        uint32_t line = 0;
        uint32_t word = 0;
        uint64_t bit = 0;
    };
    // Those of the cell at index i of the board's grid run from `[begin[i]]` to `[begin[i + 1]]`.
    std::vector<Place> places_;
    std::vector<uint32_t> placesBegin_;
    // Those of the cell at index i of the grid as it was when they were found run from `[sourcesBegin_[i]]` to
    // `[sourcesBegin_[i + 1]]`; SourceChanges::count and MatchDataPool::moveLinesFound then.
    mutable std::vector<CoordinateInt> sources_;
    mutable std::vector<uint32_t> sourcesBegin_;
    mutable size_t sourceRows_ = 0;
    mutable uint64_t sourcesFound_ = kNever;
    mutable uint64_t sourcesLines_ = kNever;
    // The reverse: the cells that the cell at index i feeds, by their index, once for each time it feeds them.
    mutable std::vector<uint32_t> targets_;
    mutable std::vector<uint32_t> targetsBegin_;

    // Whether the counts and bits of the served places below were found for the places, facts and feeding cells as
    // they stand, with SourceChanges::count and MatchDataPool::moveLinesFound then.
    mutable bool feedReady_ = false;
    uint64_t feedSources_ = kNever;
    uint64_t feedLines_ = kNever;
    // For each cell, the number of its feeding cells that give a piece.
    std::vector<uint16_t> givers_;

    std::vector<Facts> facts_;
    std::vector<Facts> lasting_;
    // For each cell, the number of the update that last looked at it: the board may note it many times over.
    std::vector<uint64_t> lookedAt_;
    uint64_t updates_ = 0;
    // For each bit of the facts, BoardChanges::count at the update that found it changed.
    std::array<uint64_t, kFactBits> changedAt_{};
    // For each line, a bit for each of its cells, set for a wanted one: those of a line run from
    // `wantedBits_[wordsBegin_[line]]` to the next line's. Bit i of word w stands for the cell of index 64 w + i.
    std::vector<uint64_t> wantedBits_;
    // In the same order: a bit for each place whose cell is served, and for each whose cell has feeding cells.
    std::vector<uint64_t> servedBits_;
    std::vector<uint64_t> sourcedBits_;
    std::vector<size_t> wordsBegin_;
    std::vector<size_t> wantedCount_;
    std::vector<size_t> emptyCount_;
    // The lines whose wanted count, or empty count, is above nought.
    LineBits wantedLines_;
    LineBits openLines_;
    // The cells given to watch, a flag for each cell of the grid from them (none until they are flagged), and the
    // number of those wanted; whether the flags are those of the cells and grid as they stand.
    std::vector<CoordinateInt> watchedCells_;
    std::vector<uint8_t> watched_;
    size_t watchedWanted_ = 0;
    bool watchReady_ = false;
};

}  // namespace MatchThree
