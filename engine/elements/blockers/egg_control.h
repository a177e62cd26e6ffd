// Plays out each hit on an egg, and hatches the ready ones into pieces of colour B.
#pragma once

#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/board/support/timed_list.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class EggControl : public BaseControl {
public:
    explicit EggControl(MatchDataPool& pool) : level(pool) {}

    // Only the settling time runs on a board without eggs or turned pieces.
    void update(float dTime) override {
        if (waitTime > 0.0f) waitTime -= dTime;
        if (broodPiecesList.empty() && level.recordElementMap[Ele_Egg].empty()) return;
        updateEggs(dTime);
    }
    bool handleComplete() override;

    // True when at least one egg hatched.
    bool checkEggBrood();

private:
    void updateEggs(float dTime);
    void updateBroodPieces(float dTime);
    void updateEggStatus(float dTime);
    void hatch(ItemEgg& egg);
    std::vector<Pieces*> findPiecesForEggBrood() const;

    MatchDataPool& level;
    float waitTime = 0.0f;
    TimedList<Pieces*> broodPiecesList;  // Turned pieces, locked until they have settled.
};

}  // namespace MatchThree
