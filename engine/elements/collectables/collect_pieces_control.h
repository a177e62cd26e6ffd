// Takes ingredients off the board when they rest on an exit, and asks the spawners for replacements.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class CollectPiecesControl : public BaseControl {
public:
    explicit CollectPiecesControl(MatchDataPool& pool) : level(pool) {}

    void update(float /*dTime*/) override {
        if (!handleCollectedPiecesList.empty() || !willBeCollectedPiecesList.empty()) handleCollect();
    }
    bool handleComplete() override { return willBeCollectedPiecesList.empty() && handleCollectedPiecesList.empty(); }

    // Marks and locks the ingredients that are ready. They leave in the frame after the next `update`.
    void checkCollect();

private:
    bool isReadyToLeave(const Pieces& pieces) const;
    void handleCollect();
    void collect(Pieces& pieces);
    void requestReplacements();

    MatchDataPool& level;
    std::vector<Pieces*> willBeCollectedPiecesList;
    std::vector<Pieces*> handleCollectedPiecesList;
};

}  // namespace MatchThree
