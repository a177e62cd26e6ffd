// Jam spreads with the chains and effects that touch it.
#include <algorithm>
#include <array>

#include "engine/board/match_data_pool.h"
#include "engine/board/messages.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {

bool MatchControl::hasJam(CoordinateInt cell) const {
    return level.itemsAt(cell).isHaveFixedItem(Ele_Jam);
}

bool MatchControl::couldTakeJam(CoordinateInt cell) const {
    return level.tileAt(cell) && !hasJam(cell) && !level.itemsAt(cell).isHaveBreakJamSpread();
}

ItemBase* MatchControl::createJam(CoordinateInt cell) {
    ItemBase* jam = level.createElementAtColumnRow(cell.column, cell.row, Ele_Jam, 1);
    level.completeFixedTypeMission(Mission_Jam, cell.column, cell.row);
    return jam;
}

void MatchControl::tryCreateJamAtColumnRow(int column, int row, bool checkCondition) {
    if (checkCondition && !couldTakeJam({column, row})) return;
    post(MsgCreateJam(createJam({column, row})->as<ItemJam>()));
}

void MatchControl::tryCreateJamWithPos(std::span<const CoordinateInt> checkPosList) {
    std::vector<ItemJam*> created;
    for (CoordinateInt cell : checkPosList) {
        if (level.isMatchZoneColumnRow(cell) && couldTakeJam(cell)) created.push_back(createJam(cell)->as<ItemJam>());
    }
    if (!created.empty()) post(MsgCreateJam(std::move(created)));
}

// When one of the cells holds jam they all get it, and the answer is true.
bool MatchControl::handleNormalMatchCreateJam(std::span<const CoordinateInt> checkPosList) {
    if (std::ranges::none_of(checkPosList, [&](CoordinateInt cell) { return hasJam(cell); })) return false;
    tryCreateJamWithPos(checkPosList);
    return true;
}

bool MatchControl::shareJam(const Pieces& piecesA, const Pieces& piecesB) {
    return handleNormalMatchCreateJam(std::array{piecesA.cell(), piecesB.cell()});
}

// An effect that carries jam leaves it on the cells it hits. Only a line picks jam up on its way, or loses it.
void MatchControl::handleEffectMatchCreateJam(int column, int row, MatchInfoDef& matchInfo, bool ignoreObstaclePieces) {
    const CoordinateInt cell(column, row);
    const bool isLine = matchInfo.matchType == MatchType_Horizontal || matchInfo.matchType == MatchType_Vertical;
    if (!level.isMatchZoneColumnRow(cell) || !(matchInfo.attackJam || (isLine && hasJam(cell)))) return;

    const Pieces* pieces = level.piecesAt(cell);
    const PiecesType kind = pieces ? pieces->PiecesType.get() : PiecesType_None;
    const bool blocked = kind == PiecesType_Walnut || (kind == PiecesType_Liquorice && !ignoreObstaclePieces) ||
                         level.itemsAt(cell).isHaveBreakJamSpread();
    if (!blocked) tryCreateJamAtColumnRow(column, row, true);
    if (isLine) matchInfo.attackJam = !blocked;
}

}  // namespace MatchThree
