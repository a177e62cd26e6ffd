// The items that move: flies and ice boxes travel with their pieces, flies jump and split, conveyor belts turn.
#pragma once

#include <optional>
#include <vector>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages/obstacle_messages.h"
#include "engine/turn/base_control.h"

namespace MatchThree {

class ItemControl : public BaseControl {
public:
    explicit ItemControl(MatchDataPool& pool) : level(pool) {}

    // Attaches flies and ice boxes to their pieces and links the belts. Call once the board is filled.
    void setItemsBeforeStart();
    void update(float /*dTime*/) override { handleItemsChangeAfterDrop(); }

    // Moves every closed belt on by one cell. True when the level has belts.
    bool checkTransBoard();
    // True when at least one fly jumped.
    bool checkFlyJump();
    // Splits the flies that were hit at level 2 or above. True when there were any.
    bool checkFlyBreakDown();

private:
    void setItemAttachWithPieces();
    void handleItemsChangeAfterDrop();
    void followPieces();
    void updateItemAttachWithPieces(AttachedItem& item);
    std::optional<CoordinateInt> randomGetFlyEnbaleToPos(const ItemFly& fly) const;
    bool checkFlyEnableAtColumnRow(int column, int row) const;

    void processTransBoard();
    void transBoardRunWithFixedBoard(ItemTransBoard& first);
    std::vector<ItemTransBoard*> feedersOf(ItemTransBoard& first) const;
    ItemTransBoard* getTransBoardWithTarget(CoordinateInt target) const;

    MatchDataPool& level;
    MsgItemMove itemMove_{{}};  // Posted in every frame, so kept for the capacity of its list.
};

}  // namespace MatchThree
