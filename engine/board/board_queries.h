// Questions about the board, and small changes to it, that several obstacles and skills share.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/board/match_data_pool.h"

namespace MatchThree {

// Column by column from the left, each column from the bottom. Holes are included.
CellList cellsOfMatchZone();

// Something lies in the cell's top layer.
inline bool isCovered(const MatchDataPool& level, CoordinateInt cell) {
    return level.itemsAt(cell).isHaveTopOrderItem();
}

// The cell's piece, unless it is covered or a match, a swap or an effect is busy with it. It may be falling.
Pieces* freePieceAt(const MatchDataPool& level, CoordinateInt cell);

// One of the six colours, without an effect.
inline bool isPlain(const Pieces& pieces) {
    return pieces.isBaseColorTypePieces() && pieces.isEffectNone();
}

// It asks for pieces that are removed where they stand: a colour, balloons, liquorice or walnuts.
inline bool isPiecesMission(MissionTypeEnum mission) {
    return MatchDataPool::getPiecesTypeWithMissionType(mission) != PiecesType_None || mission == Mission_Liquorice ||
           mission == Mission_Walnut;
}

// The recorded objects of a kind that pass a test, in record order.
template <typename Block, typename Test>
std::vector<Block*> recordedWhere(const MatchDataPool& level, MyElement kind, Test test) {
    std::vector<Block*> found;
    for (Block* block : level.elements<Block>(kind)) {
        if (test(*block)) found.push_back(block);
    }
    return found;
}

template <typename Block, typename Test>
bool anyRecorded(const MatchDataPool& level, MyElement kind, Test test) {
    return std::ranges::any_of(level.recordElementMap[kind],
                               [&](const BlockBase* block) { return test(static_cast<const Block&>(*block)); });
}

// Appends the cells of the recorded objects of a kind that lie in the match zone.
void addCellsInMatchZone(const MatchDataPool& level, MyElement kind, CellList& cells);

// The first of a cell's four neighbours that is in the list, fences notwithstanding; else kNoCell.
CoordinateInt firstNeighbourAmong(CoordinateInt cell, const CellList& cells);

// Takes the objects of a kind whose match has started out of their record.
void forgetMatched(MatchDataPool& level, MyElement kind);

// Creates an element, and takes whatever it pushed out of the cell's layers out of its record.
ItemBase* createDisplacing(MatchDataPool& level, CoordinateInt cell, MyElement kind, int itemLevel, int option = 0);

// Reports a hit on an item that does not go through the match resolution.
void postItemMatch(ItemBase* item, MatchTypeEnum matchType);

}  // namespace MatchThree
