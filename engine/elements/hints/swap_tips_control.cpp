/*
 * Picks one swap as the hint by trying the possible swaps on the real board, measuring the match
 * each would make and undoing it again. Matches are ranked by the special they create and then by
 * size; if none creates a special, a fixed priority among the swaps may decide instead. The chosen
 * swap and its match are remembered and posted again on later calls until they are cleared, so
 * clearing has to happen when the board changes.
 */
#include "engine/elements/hints/swap_tips_control.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>
#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_chain.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

namespace {

using Run = std::vector<Pieces*>;

// The other three cells of each square that a cell can be a corner of.
constexpr std::array<std::array<CoordinateInt, 3>, 4> kSquareOffsets{{
    {{{1, 0}, {1, -1}, {0, -1}}},
    {{{0, -1}, {-1, -1}, {-1, 0}}},
    {{{-1, 0}, {-1, 1}, {0, 1}}},
    {{{0, 1}, {1, 1}, {1, 0}}},
}};

// Squares are looked for only when the configured match rule equals this value.
constexpr int kSquaresMatch = 2;

// Finds the pieces that match together with one piece.
struct MatchFinder {
    Pieces* sameColourAt(CoordinateInt cell) const {
        Pieces* pieces = level.piecesAt(cell);
        // The colour is read only after the first test has passed, so that test has to turn down a
        // null piece.
        const bool same = matches.piecesCouldMatchByNormal(pieces, false) && pieces->PiecesType == centre->PiecesType;
        return same ? pieces : nullptr;
    }

    // The centre, the pieces against the direction, then those along it. Empty when shorter than three.
    Run line(CoordinateInt direction) const {
        Run run{centre};
        for (CoordinateInt step : {-direction, direction}) {
            for (CoordinateInt cell = centre->cell() + step; level.isMatchZoneColumnRow(cell); cell = cell + step) {
                Pieces* pieces = sameColourAt(cell);
                if (!pieces) break;
                run.push_back(pieces);
            }
        }
        // The centre counts towards the length: with one neighbour on each side the run is 3 and
        // stays, with a single neighbour it is 2 and is dropped.
        if (run.size() < 3) run.clear();
        return run;
    }

    // The other three pieces of the first square, if any.
    Run square() const {
        for (const auto& offsets : kSquareOffsets) {
            Run run;
            for (CoordinateInt offset : offsets) run.push_back(sameColourAt(centre->cell() + offset));
            // A null entry means that a corner is missing or does not match. The first complete
            // square in table order wins.
            if (!contains(run, nullptr)) return run;
        }
        return {};
    }

    const MatchDataPool& level;
    const MatchControl& matches;
    Pieces* centre;
};

// The order of the tests matters. A run of 5 crossed by one of 3 gives the colour special and not
// the bomb, and 4 crossed by 3 gives the bomb. A run of 4 alone gives the line special named for
// the other axis.
PiecesEffectType specialOf(const Run& horizontal, const Run& vertical, const Run& square) {
    if (!square.empty()) return PiecesEffect_Fish;
    if (horizontal.size() >= 5 || vertical.size() >= 5) return PiecesEffect_Color;
    if (!horizontal.empty() && !vertical.empty()) return PiecesEffect_Bomb;
    if (horizontal.size() == 4) return PiecesEffect_Vertical;
    if (vertical.size() == 4) return PiecesEffect_Horizontal;
    return PiecesEffect_None;
}

int combineEffectPriority(PiecesEffectType effect) {
    switch (effect) {
        case PiecesEffect_Fish: return 1;
        case PiecesEffect_Vertical:
        case PiecesEffect_Horizontal: return 2;
        case PiecesEffect_Bomb: return 3;
        case PiecesEffect_Color: return 4;
        default: return 0;
    }
}

// Pairs compare by their first part, then the second. A fish from 4 pieces, (1, 4), beats a plain
// match of 3, (0, 3), and between two bombs the one with more pieces wins.
std::pair<int, size_t> rankOf(const MatchChain& chain) {
    return {combineEffectPriority(chain.CreateEffectType), chain.getPiecesList().size()};
}

}  // namespace

SwapTipsControl::SwapTipsControl(MatchDataPool& pool, MatchControl& matches) : level(pool), matchControl(matches) {}

// Defined here because the header only declares the chain type, and the owning pointer needs the
// full type to delete it.
SwapTipsControl::~SwapTipsControl() = default;

void SwapTipsControl::handleMatchChainTips() {
    if (!recordMatchSwap) chooseTip();
    // The message points into this object's own members, so its pointers hold only until the tip
    // is cleared.
    if (recordMatchSwap) post(MsgSwapTipsInfo(&*recordMatchSwap, recordMatchChain.get()));
}

void SwapTipsControl::clearDataIntoMatch() {
    recordMatchSwap.reset();
    recordMatchChain.reset();
}

// A match that makes a special beats a swap of two specials, which beats any other match.
void SwapTipsControl::chooseTip() {
    std::vector<MatchSwap>& swaps = matchControl.getAllSwapEnableData();
    if (swaps.empty()) return;
    for (const MatchSwap& swap : swaps) {
        // A click match is tried only when it is also a swap of two specials.
        if (!swap.clickMatch || swap.isEffectPiecesSwapMatch()) trySwapGetMatchChain(swap);
    }
    if (recordMatchChain && recordMatchChain->CreateEffectType != PiecesEffect_None) return;

    // This sorts the match control's own list. Swaps of equal priority keep their order, so the
    // first of them is taken.
    std::ranges::stable_sort(swaps, std::greater(), getMatchSwapPriority);
    if (recordMatchChain && !swaps.front().isEffectPiecesSwapMatch()) return;
    recordMatchSwap = swaps.front();
    // The recorded chain belongs to the swap that has just been replaced.
    recordMatchChain.reset();
}

// Makes the swap the tip when it gives the best match so far.
void SwapTipsControl::trySwapGetMatchChain(const MatchSwap& swap) {
    // During a matching phase the list is stale, and swapping a removed piece would put it back on the board.
    const auto isOnBoard = [this](const Pieces* pieces) { return pieces && level.piecesAt(pieces->cell()) == pieces; };
    if (!isOnBoard(swap.PiecesA) || !isOnBoard(swap.PiecesB)) return;

    // The swap is really carried out, so the loop must not return early: the second call below is
    // what restores the board.
    level.performSwap(swap);
    for (const Pieces* moved : {swap.PiecesA, swap.PiecesB}) {
        auto chain = getMatchChainAtColumnRow(moved->Column, moved->Row);
        // A tie keeps the earlier find, which makes the result depend on the order of the list.
        if (!chain || (recordMatchChain && rankOf(*chain) <= rankOf(*recordMatchChain))) continue;
        recordMatchSwap = swap;
        recordMatchChain = std::move(chain);
    }
    level.performSwap(swap);
}

std::unique_ptr<MatchChain> SwapTipsControl::getMatchChainAtColumnRow(int column, int row) const {
    Pieces* centre = level.piecesAt(column, row);
    if (!matchControl.piecesCouldMatchByNormal(centre, false)) return nullptr;

    const MatchFinder finder{level, matchControl, centre};
    const Run horizontal = finder.line(MatchDefine::CoorDirection_Right);
    const Run vertical = finder.line(MatchDefine::CoorDirection_Top);
    // A square is tried only if there is no run of 4 or more and no crossing: 3 and 0 add up to 3
    // and pass, 3 and 3 do not.
    const bool trySquare = MatchConfig::Cof_MatchSquare == kSquaresMatch && horizontal.size() + vertical.size() <= 3;
    const Run square = trySquare ? finder.square() : Run();
    if (horizontal.empty() && vertical.empty() && square.empty()) return nullptr;

    auto chain = std::make_unique<MatchChain>();
    chain->addPieces(centre);
    for (const Run* run : {&horizontal, &vertical, &square}) {
        for (Pieces* pieces : *run) {
            // Both lines contain the centre, and a square may share a piece with a line. A run of
            // 3 and a square with one common neighbour make a chain of 5.
            if (!chain->isPiecesExist(pieces)) chain->addPieces(pieces);
        }
    }
    chain->CreateEffectType = specialOf(horizontal, vertical, square);
    return chain;
}

// The tests run from the strongest down, so a swap of two specials gets 100 even if one of them is
// a colour piece.
int SwapTipsControl::getMatchSwapPriority(const MatchSwap& swap) {
    if (swap.isEffectPiecesSwapMatch()) return 100;
    if (swap.isContainColorPieces()) return 99;
    return swap.clickMatch ? 0 : 98;
}

}  // namespace MatchThree
