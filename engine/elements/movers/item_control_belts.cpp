/*
 * Links the conveyor cells, works out their bends and shifts what they carry. A belt is followed
 * backwards: getTransBoardWithTarget finds the cell that delivers into a given one, and feedersOf
 * repeats that until the chain ends or closes. checkTransBoard starts from each belt not yet
 * marked with HadTransOver, so a closed loop moves once per call, and the marks are cleared before
 * it returns.
 */
#include <utility>

#include "engine/board/messages.h"
#include "engine/elements/movers/item_control.h"

namespace MatchThree {

namespace {

struct Bend {
    DirectionTypeEnum feederSide;
    DirectionTypeEnum targetSide;
    CornerTypeEnum corner;
};

// The side that feeds the cell comes first, so Right then Top is a different corner from Top then
// Right. Opposite sides have no row, which is how a straight cell ends up with Corner_None.
constexpr Bend kBends[] = {
    {Direction_Right, Direction_Top, Corner_Right_Top},   {Direction_Right, Direction_Down, Corner_Right_Down},
    {Direction_Down, Direction_Right, Corner_Down_Right}, {Direction_Down, Direction_Left, Corner_Down_Left},
    {Direction_Left, Direction_Top, Corner_Left_Top},     {Direction_Left, Direction_Down, Corner_Left_Down},
    {Direction_Top, Direction_Right, Corner_Top_Right},   {Direction_Top, Direction_Left, Corner_Top_Left},
};

CoordinateInt targetOf(const ItemTransBoard& belt) {
    return {belt.TransColumn, belt.TransRow};
}

CornerTypeEnum cornerOf(const ItemTransBoard& belt, CoordinateInt feeder) {
    // A feeder that is not next to the cell lies on no particular side, so there is no bend to
    // look up.
    if (!MatchDataPool::checkTwoPosAdjacent(belt.cell(), feeder)) return Corner_None;
    const DirectionTypeEnum feederSide = MatchDataPool::getDirectionWithTwoPos(belt.cell(), feeder);
    const DirectionTypeEnum targetSide = MatchDataPool::getDirectionWithTwoPos(belt.cell(), targetOf(belt));
    for (const Bend& bend : kBends) {
        if (bend.feederSide == feederSide && bend.targetSide == targetSide) return bend.corner;
    }
    return Corner_None;
}

// What one cell of a belt carries.
struct Load {
    ItemTransBoard* from = nullptr;
    Pieces* pieces = nullptr;
    std::vector<ItemBase*> items;
};

Load lift(MatchDataPool& level, ItemTransBoard& belt) {
    // Taking the piece out of the board slot leaves the cell free for the load that is set down
    // there next.
    Load load{&belt, std::exchange(level._chessBoard[belt.cell()], nullptr)};
    level._items[belt.cell()].removeAwayWithTransBoard(load.items);
    return load;
}

void setDown(MatchDataPool& level, Load load, ItemTransBoard& belt) {
    level.addPiecesAtColumnRow(load.pieces, belt.Column, belt.Row);
    level.addItemsAtColumnRow(load.items, belt.Column, belt.Row);
    // The items are moved away here, so this must stay after addItemsAtColumnRow, which still
    // needs them.
    post(MsgItemTransBoard(load.from, &belt, load.pieces, std::move(load.items)));
}

}  // namespace

void ItemControl::processTransBoard() {
    for (ItemTransBoard* belt : level.elements<ItemTransBoard>(Ele_TransBoard)) {
        ItemTransBoard* feeder = getTransBoardWithTarget(belt->cell());
        // The link is written from the receiving end. When two belts target one cell, only the one
        // recorded first is found and linked.
        if (feeder) feeder->TargetTransBoard = belt;
        belt->TransLongDistance = !MatchDataPool::checkTwoPosAdjacent(belt->cell(), targetOf(*belt));
        // A cell that nothing feeds is shaped as if the board's first cell did.
        if (!belt->TransLongDistance) belt->CornerType = cornerOf(*belt, feeder ? feeder->cell() : CoordinateInt());
    }
}

bool ItemControl::checkTransBoard() {
    const auto belts = level.elements<ItemTransBoard>(Ele_TransBoard);
    for (ItemTransBoard* belt : belts) {
        if (!belt->HadTransOver) transBoardRunWithFixedBoard(*belt);
    }
    // Needs its own pass: a run marks belts further down the list, and clearing them early would
    // move their loop again.
    for (ItemTransBoard* belt : belts) belt->HadTransOver = false;
    return !belts.empty();
}

void ItemControl::transBoardRunWithFixedBoard(ItemTransBoard& first) {
    const std::vector<ItemTransBoard*> loop = feedersOf(first);
    // Open chains are marked too, so the cells found here do not start another walk in this call.
    for (ItemTransBoard* belt : loop) belt->HadTransOver = true;
    // An open chain stands still: its last cell would have nowhere to hand its contents.
    if (getTransBoardWithTarget(loop.back()->cell()) != &first) return;

    // If B feeds A, C feeds B and A feeds C, the list is A, B, C. A is lifted first to free its
    // cell, then B's load goes to A, C's to B, and A's to C at the end of the list.
    Load firstLoad = lift(level, first);
    for (size_t index = 1; index < loop.size(); ++index) setDown(level, lift(level, *loop[index]), *loop[index - 1]);
    setDown(level, std::move(firstLoad), *loop.back());
}

// The cell itself, its feeder, that one's feeder and so on, each once.
std::vector<ItemTransBoard*> ItemControl::feedersOf(ItemTransBoard& first) const {
    std::vector<ItemTransBoard*> chain;
    // Without the check for repeats, a closed loop would be walked forever.
    for (ItemTransBoard* belt = &first; belt && !contains(chain, belt); belt = getTransBoardWithTarget(belt->cell())) {
        chain.push_back(belt);
    }
    return chain;
}

ItemTransBoard* ItemControl::getTransBoardWithTarget(CoordinateInt target) const {
    for (ItemTransBoard* belt : level.elements<ItemTransBoard>(Ele_TransBoard)) {
        if (targetOf(*belt) == target) return belt;
    }
    return nullptr;
}

}  // namespace MatchThree
