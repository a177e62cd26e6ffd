#include <algorithm>

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"
#include "engine/elements/skills/move_skills.h"

namespace MatchThree {

namespace {

// Row by row from the top, each from the left.
std::vector<Pieces*> piecesWorthStealing(const MatchDataPool& level) {
    std::vector<PiecesType> wanted;
    for (const auto& [mission, target] : level.missionTargetList) {
        const PiecesType colour = MatchDataPool::getPiecesTypeWithMissionType(mission);
        if (colour != PiecesType_None && level.isMissionOpen(mission)) wanted.push_back(colour);
    }
    std::vector<Pieces*> found;
    for (int row = MatchDataPool::MZ_EndRow; row >= MatchDataPool::MZ_StartRow; --row) {
        for (int column = MatchDataPool::MZ_StartColumn; column <= MatchDataPool::MZ_EndColumn; ++column) {
            Pieces* pieces = level.piecesAt(column, row);
            if (pieces && contains(wanted, pieces->PiecesType) && !isCovered(level, {column, row})) {
                found.push_back(pieces);
            }
        }
    }
    return found;
}

std::vector<ItemJam*> jamInSquare(const MatchDataPool& level, CoordinateInt topLeft) {
    std::vector<ItemJam*> found;
    for (CoordinateInt offset : {CoordinateInt(0, 0), {0, -1}, {1, 0}, {1, -1}}) {
        if (ItemBase* jam = level.itemsAt(topLeft + offset).getFixedTypeItem(Ele_Jam))
            found.push_back(jam->as<ItemJam>());
    }
    return found;
}

// The rows start at 1 whatever the match zone, so on an oversize board the square may lie below the zone.
CellList topLeftCorners() {
    CellList corners;
    for (int column = MatchDataPool::MZ_StartColumn; column < MatchDataPool::MZ_EndColumn; ++column) {
        for (int row = 1; row <= MatchDataPool::MZ_EndRow; ++row) corners.emplace_back(column, row);
    }
    return corners;
}

std::vector<ItemJam*> chooseJam(const MatchDataPool& level, int jamOnBoard) {
    const CellList corners = topLeftCorners();
    if (jamOnBoard < 2 || corners.empty()) return {};
    const auto qualifies = [&](CoordinateInt corner) {
        const auto count = std::ssize(jamInSquare(level, corner));
        return count > 0 && count < jamOnBoard;
    };

    CoordinateInt corner = randomEntry(corners);
    if (std::ranges::none_of(corners, qualifies)) return {};
    while (!qualifies(corner)) corner = randomEntry(corners);
    return jamInSquare(level, corner);
}

}  // namespace

float SkillHandlerStealPieces::fire() {
    const auto stolen = takeAtRandom(piecesWorthStealing(level), maxAffectCount);
    // Straight to the end of a match, so that they score nothing and go in the next matching frame.
    for (Pieces* pieces : stolen) {
        pieces->MatchState = MatchState_MatchOver;
        pieces->OverToDeleteTime = 0.0f;
    }
    return report<MsgSkillStealPieces>(MatchConfig::Cof_Time_Skill_StealPieces, stolen);
}

float SkillHandlerJam::fire() {
    // The mission's progress is the number of cells that hold jam.
    const auto wiped = chooseJam(level, level.missionProgressList.valueOr(Mission_Jam));
    if (!wiped.empty()) level.missionProgressList[Mission_Jam] -= static_cast<int32_t>(wiped.size());
    const float wait = report<MsgSkillJamWipeOff>(MatchConfig::Cof_Time_Skill_WipeOffJam, wiped);
    for (const ItemJam* jam : wiped) {
        level.removeItemFromCell(jam);
        level.removeElementRecord(jam);
    }
    return wait;
}

float SkillHandlerSwapCollection::fire() {
    return report<MsgSkillCollectionSwap>(MatchConfig::Cof_Time_Skill_CollectionSwap, swapCollecttion());
}

std::vector<SwapPiecesInfo> SkillHandlerSwapCollection::swapCollecttion() {
    std::vector<SwapPiecesInfo> swaps;
    if (distance < 0 || maxAffectCount < 0) return swaps;
    for (CoordinateInt cell : cellsOfMatchZone()) {
        const Pieces* pieces = level.piecesAt(cell);
        if (!pieces || !pieces->isCollectionTypePieces() || !pieces->isMatchStateNone() || isCovered(level, cell))
            continue;
        if (const Pieces* partner = choosePartner(*pieces)) {
            swaps.push_back({pieces->ObjUUID(), partner->ObjUUID(), cell, partner->cell()});
        }
    }
    while (std::ssize(swaps) > maxAffectCount) swaps.erase(swaps.begin() + MatchDataPool::randomIndex(swaps.size()));

    // By cell: when two ingredients share a partner, the second trades places with the first.
    for (const SwapPiecesInfo& swap : swaps)
        level.performSwap(level.piecesAt(swap.piecesAPos), level.piecesAt(swap.piecesBPos));
    return swaps;
}

// Where lines branch, each later line replaces the choice so far on the toss of a coin.
const Pieces* SkillHandlerSwapCollection::choosePartner(const Pieces& ingredient) const {
    std::vector<CellList> lines;
    level.findSourceMoveLine(ingredient.Column, ingredient.Row, lines);
    const Pieces* chosen = nullptr;
    for (const CellList& line : lines) {
        if (std::ssize(line) <= distance) continue;
        const Pieces* partner = level.piecesAt(line[distance]);
        if (!partner || partner->isCollectionTypePieces() || isCovered(level, line[distance])) continue;
        if (!chosen || MatchDataPool::RandomInt(1, 100) <= 50) chosen = partner;
    }
    return chosen;
}

}  // namespace MatchThree
