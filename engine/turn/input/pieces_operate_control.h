// Turns the player's swaps and taps into moves. A swap exchanges its pieces at once, is judged when its animation is
// over, and is undone if it sets nothing off.
#pragma once

#include <deque>

#include "engine/board/match_swap.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class MatchDataPool;

class PiecesOperateControl : public BaseControl {
public:
    explicit PiecesOperateControl(MatchDataPool& pool) : level(pool) {}

    // True when the swap has started. A forced swap is the booster's: free, and it stays even without a match.
    bool trySwapPieces(int fromColumn, int fromRow, int toColumn, int toRow, bool forceSwap);
    // Fires the special in the cell, at the cost of a move.
    bool tryClickEffectPiecesMatch(int column, int row);
    // Whether the game's state lets a move start now.
    bool isCurrrentSwapPiecesEnable() const;
    static void setBeInSwapping(const MatchSwap& matchSwap, bool beInSwapping);

    void update(float dTime) override;
    bool handleComplete() override { return inSwappingList.empty(); }

private:
    bool acceptsMove() const;
    bool hasMoveToSpend() const;
    Pieces* piecesInPlay(int column, int row) const;
    bool isObstructed(const Pieces& pieces, CoordinateInt target, CoordinateInt direction) const;
    void handleSwapPieces(MatchSwap& matchSwap);
    void swapBack(MatchSwap& matchSwap);
    bool isSwapTriggerMatch(MatchSwap& matchSwap) const;
    static bool firesSpecials(MatchSwap& matchSwap);
    bool isExistNormalMatchThreeAtColumnRow(int column, int row) const;
    void processColorMatchReady(MatchSwap& matchSwap);
    void colorPiecesLockSwap(MatchSwap& matchSwap);

    MatchDataPool& level;
    // Oldest first. A receiver may start another swap while one is being handled, which must not move that one.
    std::deque<MatchSwap> inSwappingList;
    // A forced swap has changed the board since its moves were last listed.
    bool rearranged_ = false;
};

}  // namespace MatchThree
