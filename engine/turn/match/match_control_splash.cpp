// Splashes: chains and effects also hit the obstacles next to the cells they clear.
#include <algorithm>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

// These covers do not shield their cell: they take a splash that was meant for what lies under them.
bool letsSplashThrough(const ItemBase& cover) {
    const MyElement kind = cover.ElementType();
    return kind == Ele_Vine || kind == Ele_Marshmallow_Net || kind == Ele_IceBox;
}

}  // namespace

// Works in two passes: the records are first turned into one list of neighbouring cells, and only
// then is each neighbour hit. A neighbour touched by several effects is therefore hit once.
void MatchControl::handleEffectRoundMatch() {
    // Without splashes, the items that were hit directly stay spared until a frame that has some.
    if (effectRoundRecordList.empty()) return;

    auto sources = spareCells_.lend();
    auto neighbours = spareNeighbours_.lend();
    for (const EffectRoundRecord& record : effectRoundRecordList) {
        const CoordinateInt cell(record.column, record.row);
        // The first record of a cell decides which way it splashes: after a vertical hit at a
        // cell, a horizontal one at the same cell in this batch adds no neighbours.
        if (contains(*sources, cell)) continue;
        sources->push_back(cell);

        // A line splashes only to its sides.
        if (record.matchType == MatchType_Vertical) {
            level.getSingleLeftRightPos(cell, *neighbours, level.ExistFenceThisRound);
        } else if (record.matchType == MatchType_Horizontal) {
            level.getSingleTopDownPos(cell, *neighbours, level.ExistFenceThisRound);
        } else {
            level.getSingleRoundPos(cell, *neighbours, level.ExistFenceThisRound);
        }
    }

    for (auto cell = neighbours->begin(); cell != neighbours->end(); ++cell) {
        // Looks for the cell in the part of the list before it. In A, B, A the third entry finds
        // the first and is skipped, while B finds nothing and is hit.
        const bool repeated = std::find(neighbours->begin(), cell, *cell) != cell;
        if (repeated || contains(needEffectRoundWithHadMatchList, *cell)) continue;
        fixedPosHappenEffectRoundMatch(cell->column, cell->row);
    }
    effectRoundRecordList.clear();
    needEffectRoundWithHadMatchList.clear();
}

// The top cover is asked first and takes the splash if it wants one. Otherwise it ends the splash
// here, unless it is one of the covers that let it through.
void MatchControl::fixedPosHappenEffectRoundMatch(int column, int row) {
    const MatchInfoDef splash(MatchType_EffectRound);
    const MatchItem& stack = level.itemsAt(column, row);

    ItemBase* cover = stack.getTopOrderItem();
    if (cover && cover->itemNeedEffectRoundMatch()) return itemIntoMatchStart(cover, splash);
    if (cover && !letsSplashThrough(*cover)) return;

    ItemBase* obstacle = stack.getPiecesOrderItem();
    // What lies beneath decides whether there is a hit, but a cover above it takes that hit in its
    // place.
    if (obstacle && obstacle->itemNeedEffectRoundMatch()) itemIntoMatchStart(cover ? cover : obstacle, splash);
}

// The whole list is gathered before the first hit, so a cell beside three matched cells is hit
// once, with every colour around it already known.
void MatchControl::handlePiecesRoundMatch(std::span<const CreateRoundMatch> createRoundMatchList) {
    auto splashed = spareSplashes_.lend();
    getHandleRoundMatchWithCreate(createRoundMatchList, *splashed);
    for (const HandleRoundMatch& entry : *splashed) fixedPosHappenPiecesRoundMatch(entry);
}

// One entry for each cell around the matched ones, in the order first met.
void MatchControl::getHandleRoundMatchWithCreate(std::span<const CreateRoundMatch> createRoundMatchList,
                                                 std::vector<HandleRoundMatch>& handleRoundMatchList) const {
    auto neighbours = spareNeighbours_.lend();
    for (const CreateRoundMatch& matched : createRoundMatchList) {
        // The calls on the level add to the list, so without this the neighbours of earlier cells
        // would be credited with this cell's colour too.
        neighbours->clear();
        level.getSingleRoundPos(matched.coordinate, *neighbours, level.ExistFenceThisRound);
        for (CoordinateInt cell : *neighbours) {
            // A cell that is itself in the matched list gets no splash from the others.
            if (std::ranges::count(createRoundMatchList, cell, &CreateRoundMatch::coordinate) > 0) continue;
            const auto entry = std::ranges::find(handleRoundMatchList, cell, &HandleRoundMatch::coordinate);
            // A cell between a red and a blue match ends up as one entry holding both colours; two
            // red ones beside it leave a single red.
            if (entry == handleRoundMatchList.end()) {
                handleRoundMatchList.push_back({cell, {matched.piecesType}});
            } else if (!contains(entry->piecesTypeList, matched.piecesType)) {
                entry->piecesTypeList.push_back(matched.piecesType);
            }
        }
    }
}

// Tries the cover, then the obstacle, then the piece, and hits at most one of them.
void MatchControl::fixedPosHappenPiecesRoundMatch(const HandleRoundMatch& entry) {
    const MatchInfoDef splash(MatchType_NormalRound);
    const MatchItem& stack = level.itemsAt(entry.coordinate);

    ItemBase* cover = stack.getTopOrderItem();
    if (cover && cover->itemNeedPiecesRoundMatch()) return itemIntoMatchStart(cover, splash);
    if (cover && cover->ElementType() == Ele_Fly) post(MsgBase(Msg_ItemFlyParry, cover->ObjUUID()));
    if (cover && !letsSplashThrough(*cover)) return;

    if (ItemBase* obstacle = stack.getPiecesOrderItem()) {
        const auto* stone = obstacle->as<ItemColourStone>();
        // A colour stone reacts only if its own colour was matched beside it: a red stone next to
        // blue and green matches stays as it is. Other obstacles have no such condition.
        const bool wrongColor = stone && !contains(entry.piecesTypeList, stone->MatchPiecesType);
        if (obstacle->itemNeedPiecesRoundMatch() && !wrongColor) itemIntoMatchStart(cover ? cover : obstacle, splash);
        // An obstacle ends the search even when it takes no hit, so a piece in the same cell is
        // not reached.
        return;
    }

    Pieces* pieces = level.piecesAt(entry.coordinate);
    if (!pieces || !pieces->coulyMatchByRoundMatch()) return;
    // As with an obstacle, the cover is hit in place of the piece under it.
    if (cover) {
        itemIntoMatchStart(cover, splash);
    } else {
        tryMakePiecesMatch(pieces, splash);
    }
}

}  // namespace MatchThree
