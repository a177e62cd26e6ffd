// The white flash of each cell, which lights up under a blast.
#pragma once

#include <map>
#include <utility>

#include "client/battle/stage/battle_controls.h"
#include "platform/scene/node.h"

class WhiteBoardStatus final : public tf::Component {
public:
    // Flashes that have been started and not stopped.
    int isActive = 0;
    // The cell is held lit, and takes no further flash.
    bool isFishTarget = false;
};

// A cell without a flash node, such as a hole, is passed over.
class ChessWhiteBoardManager final : public BattleControl<ChessWhiteBoardManager> {
public:
    // The caller places the node. Null when the template is missing.
    tf::Node* AddWhiteAtColumnRow(int column, int row);

    // A flash ends by itself.
    void PlayStartColumnRow(int column, int row, bool isFishTarget);
    // With `isFishTarget`, it releases that hold too.
    void PLayStopColumnRow(int column, int row, bool isFishTarget);

    void gameOver() override;
    MatchThree::MsgTypes hears() const override { return {}; }

private:
    WhiteBoardStatus* StatusAt(int column, int row) const;

    std::map<std::pair<int, int>, tf::Handle<WhiteBoardStatus>> whiteBoardDic_;
};
