// Chooses the swap to show the player as a hint.
#pragma once

#include <memory>
#include <optional>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

class MatchChain;
class MatchControl;

class SwapTipsControl {
public:
    SwapTipsControl(MatchDataPool& pool, MatchControl& matches);
    ~SwapTipsControl();

    // Posts `MsgSwapTipsInfo`, unless no swap is possible. Choosing reorders the list of possible swaps.
    void handleMatchChainTips();
    // Forgets the tip, which is otherwise repeated without a look at the board.
    void clearDataIntoMatch();

    // The match that runs through the cell as the board stands, or null.
    std::unique_ptr<MatchChain> getMatchChainAtColumnRow(int column, int row) const;
    static int getMatchSwapPriority(const MatchSwap& swap);

private:
    void chooseTip();
    void trySwapGetMatchChain(const MatchSwap& swap);

    MatchDataPool& level;
    MatchControl& matchControl;
    std::optional<MatchSwap> recordMatchSwap;
    std::unique_ptr<MatchChain> recordMatchChain;  // Null when the tip makes no match of its own.
};

}  // namespace MatchThree
