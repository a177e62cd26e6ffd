// The opening board, specials placed on request, and the shuffle.
#include <algorithm>
#include <cassert>
#include <optional>

#include "engine/board/blocks/match_uuid_creator.h"
#include "engine/board/zone_walk.h"
#include "engine/turn/match/match_control.h"

namespace MatchThree {
namespace {

constexpr int kMaxAttempts = 10000;

// Gives the piece the first special of the list and counts that one off.
void giveNextEffect(Pieces& pieces, MatchControl::EffectCounts& effects) {
    auto& [effect, count] = effects.front();
    pieces.changePiecesEffect(effect);
    if (count <= 1) {
        effects.erase(effects.begin());
    } else {
        --count;
    }
}

bool spawnsCollectables(const MatchItem& stack) {
    const ItemBase* spawner = stack.getFixedTypeItem(Ele_PiecesCreate);
    return spawner && !stack.isHavePiecesOrderItem() &&
           spawner->as<ItemPiecesCreate>()->checkDropAvailable(DropAvailable_Collect);
}

}  // namespace

void MatchControl::initPieces() {
    // Without specials to place, a fill that holds a square is known to be drawn again before it has any pieces.
    const bool squaresDecide =
        MatchConfig::Cof_MatchSquare == 2 && level.recordAddEffectList.empty() && level.randomAddEffectList.empty();
    std::optional<FillPlan> plan;
    OpeningColours colours;
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        MatchDataPool::expandMatchZoneToWholeChessbard();
        if (level.IsCollectMission && spawnInitialCollectables()) plan.reset();
        if (!plan) plan = planFill();
        const std::vector<PiecesType> drawn = drawFillColours(*plan, colours);
        if (squaresDecide) {
            level.changeFocusPoint(0);
            const bool square = colours.holdsSquare({MatchDataPool::MZ_StartColumn, MatchDataPool::MZ_StartRow},
                                                    {MatchDataPool::MZ_EndColumn, MatchDataPool::MZ_EndRow});
            if (square) {
                // Each piece of the fill would have taken an id.
                MatchUUIDCreator::getInstance().skipUUIDs(drawn.size());
                continue;
            }
            MatchDataPool::expandMatchZoneToWholeChessbard();
        }
        const std::vector<Pieces*> pieces = randomInitialChessBoard(*plan, drawn);
        placeInitialSpecials();
        level.changeFocusPoint(0);

        // The colour draws avoid only lines: a square, like a board without a move, starts the whole fill again.
        bool accepted = !isExistCouldMatchs();
        if (accepted && MatchConfig::Cof_MustSolutionGameStart == 2) {
            detectPossibleSwaps();
            accepted = isExistCouldSwaps();
        }
        if (accepted) {
            level.recordEmptyList.clear();
            level.randomAddEffectList.clear();
            return;
        }
        level.recyclePieces(pieces);
        // The specials may have changed the pieces that were there before.
        plan.reset();
    }
    throw BoardError("every opening board of this level holds a ready match or offers no move");
}

// The match zone is the whole board while it is filled.
FillPlan MatchControl::planFill() const {
    // The level's list of cells that start empty may be as long as the board: each is looked up once.
    Grid<bool> startsEmpty(level._chessBoard.columns(), level._chessBoard.rows(), false);
    for (CoordinateInt cell : level.recordEmptyList) {
        if (startsEmpty.contains(cell)) startsEmpty[cell] = true;
    }

    FillPlan plan{{}, OpeningColours(level._chessBoard.columns(), level._chessBoard.rows())};
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        const Pieces* pieces = level.piecesAt(cell);
        if (piecesCouldMatchByNormal(pieces, false)) plan.before[cell] = pieces->PiecesType;
    }
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        const MatchItem& items = level.itemsAt(cell);
        if (!level.tileAt(cell) || level.piecesAt(cell) || startsEmpty[cell] || items.isHavePiecesOrderItem()) continue;
        plan.cells.push_back({cell, plan.before.indexOf(cell), !items.isHaveForbidPiecesNormalMatch()});
    }
    return plan;
}

// The same draws as drawing each piece's colour on the board as it is made: a fresh piece matches if its colour
// and its cell let it, and the cells of the fill after it are still empty.
std::vector<PiecesType> MatchControl::drawFillColours(const FillPlan& plan, OpeningColours& colours) const {
    colours = plan.before;
    const ColourDraw draw = level.colourDraw(true);
    std::vector<PiecesType> drawn;
    drawn.reserve(plan.cells.size());
    for (const FillPlan::Cell& cell : plan.cells) {
        const PiecesType colour = drawInitialColor(draw, cell, colours);
        drawn.push_back(colour);
        if (cell.mayMatch && Pieces::isCouldNormalMatchType(colour)) colours[cell.index] = colour;
    }
    return drawn;
}

PiecesType MatchControl::drawInitialColor(const ColourDraw& draw, const FillPlan::Cell& cell,
                                          const OpeningColours& colours) const {
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        const PiecesType colour = level.drawColour(draw);
        if (colour == kNoColour) throw BoardError("no colour is enabled to fill cell " + toString(cell.cell));
        if (!cell.mayMatch || !Pieces::isCouldNormalMatchType(colour) || !colours.lineThrough(cell.index, colour))
            return colour;
    }
    // The weights of a level may give one colour only, so the colours drawn need not be all that are enabled.
    throw BoardError("every colour drawn makes a line of three at cell " + toString(cell.cell));
}

std::vector<Pieces*> MatchControl::randomInitialChessBoard(const FillPlan& plan, std::span<const PiecesType> colours) {
    std::vector<Pieces*> made;
    made.reserve(plan.cells.size());
    for (size_t i = 0; i < plan.cells.size(); ++i) {
        const CoordinateInt cell = plan.cells[i].cell;
        made.push_back(level.createPiecesAtColumnRow(cell.column, cell.row, PiecesType_None));
        made.back()->PiecesType = colours[i];
    }
    assert(std::ranges::none_of(
               made, [&](const Pieces* pieces) { return hasChainAtColumnRow(pieces->Column, pieces->Row); }) &&
           "the colours of a fill make a line");
    return made;
}

bool MatchControl::spawnInitialCollectables() {
    CellList spawners;
    for (CoordinateInt cell : ZoneWalk::byRows()) {
        if (spawnsCollectables(level.itemsAt(cell))) spawners.push_back(cell);
    }

    const auto isFree = [&](CoordinateInt cell) { return !level.piecesAt(cell); };
    bool placed = false;
    while (level.getCollectMissionCurrentNum() < level.CollectMinNum && std::ranges::any_of(spawners, isFree)) {
        // Taken cells stay in the draw: recorded games depend on the number of draws.
        const CoordinateInt cell = spawners[MatchDataPool::randomIndex(spawners.size())];
        if (!isFree(cell)) continue;
        const MissionTypeEnum mission = level.randomGetMissionCollectType();
        if (mission == Mission_None) return placed;
        level.createPiecesAtColumnRow(cell.column, cell.row, MatchDataPool::getPiecesTypeOfCollectMissionType(mission));
        ++level.collectCurrentList[mission];
        placed = true;
    }
    return placed;
}

void MatchControl::placeInitialSpecials() {
    for (const RecordPiecesEffect& special : level.recordAddEffectList) {
        if (Pieces* pieces = level.piecesAt(special.column, special.row))
            pieces->changePiecesEffect(special.effectType);
    }
    if (EffectCounts toPlace = level.randomAddEffectList; !toPlace.empty()) randomAddPiecesEffect(toPlace, {});
}

std::vector<Pieces*> MatchControl::randomAddPiecesEffect(EffectCounts& addEffectList,
                                                         std::span<const CoordinateInt> disableRandomEffectPiecesList) {
    std::vector<Pieces*> candidates;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        Pieces* pieces = level._chessBoard[cell];
        if (pieces && pieces->isBaseColorTypePieces() && pieces->isEffectNone() &&
            !level._items[cell].isHaveTopOrderItem() && !contains(disableRandomEffectPiecesList, cell)) {
            candidates.push_back(pieces);
        }
    }

    std::vector<Pieces*> changed;
    while (!candidates.empty() && !addEffectList.empty()) {
        Pieces* pieces = candidates[MatchDataPool::randomIndex(candidates.size())];
        giveNextEffect(*pieces, addEffectList);
        changed.push_back(pieces);
        eraseFirst(candidates, pieces);
    }
    detectPossibleSwaps();
    return changed;
}

std::vector<Pieces*> MatchControl::fixedPosAddPiecesEffect(EffectCounts addEffectList,
                                                           std::span<const CoordinateInt> fixedPosList) {
    std::vector<Pieces*> changed;
    for (CoordinateInt cell : fixedPosList) {
        Pieces* pieces = level.piecesAt(cell);
        if (!pieces || addEffectList.empty()) continue;
        giveNextEffect(*pieces, addEffectList);
        changed.push_back(pieces);
    }
    detectPossibleSwaps();
    return changed;
}

bool MatchControl::isTreatPiecesNoneWithMatch(const Pieces& pieces) {
    return pieces.couldBeCombine() || pieces.EffectType() == PiecesEffect_Gift;
}

bool MatchControl::shuffle(std::vector<Pieces*>& partakeShuffleList) {
    partakeShuffleList.clear();
    CellList places;
    for (CoordinateInt cell : ZoneWalk::byColumns()) {
        Pieces* pieces = level._chessBoard[cell];
        if (level.isPiecesCouldSwap(pieces) && pieces->isBaseColorTypePieces() && isTreatPiecesNoneWithMatch(*pieces)) {
            partakeShuffleList.push_back(pieces);
            places.push_back(cell);
        }
    }

    // An attempt changes only the grid; the pieces learn their new cells once it is accepted.
    for (int attempt = 0; attempt < kMaxAttempts; ++attempt) {
        // Each place is exchanged with any other, which is biased, but seeded games depend on it.
        for (CoordinateInt& place : places) std::swap(place, places[MatchDataPool::randomIndex(places.size())]);
        for (size_t i = 0; i < places.size(); ++i) level._chessBoard[places[i]] = partakeShuffleList[i];
        // The grid notes the cells of the pieces it takes and gives, which are not those of the places yet.
        BoardChanges::note();

        if (isExistCouldMatchs()) continue;
        detectPossibleSwaps();
        if (!isExistCouldSwaps()) continue;

        for (CoordinateInt cell : places) level.addPiecesAtColumnRow(level._chessBoard[cell], cell.column, cell.row);
        return true;
    }

    for (Pieces* pieces : partakeShuffleList) level._chessBoard[pieces->cell()] = pieces;
    BoardChanges::note();
    detectPossibleSwaps();
    return false;
}

}  // namespace MatchThree
