// MatchDataPool: the paths along which pieces fall, built from the tiles' directions and the portals.
#include <algorithm>
#include <string>

#include "engine/board/match_data_pool.h"
#include "engine/board/pool/source_changes.h"

namespace MatchThree {

namespace {

// Without portals an end has fewer lines than the board has cells. A portal entry that also feeds a neighbour doubles
// the lines through it, so a row of such entries would never finish building.
constexpr size_t kMostLinesPerCell = 16;

// Throws for a hole as well as for a cell off the board. The reference points into the pool, so
// writes through it change the real tile.
MatchTile& requireTile(MatchDataPool& pool, CoordinateInt cell, const char* what) {
    if (!pool.tileAt(cell)) throw BoardError(what + (" at " + toString(cell)) + " has no tile");
    return *pool._tiles[cell];
}

bool hasRoadEnd(const MatchDataPool& pool, CoordinateInt cell) {
    return pool.itemsAt(cell).isHaveFixedItem(Ele_RoadFinal);
}

// A tile without a direction faces itself.
bool leadsNowhere(const MatchDataPool& pool, CoordinateInt cell) {
    // A hole is never an end. A portal entry isn't one either, since pieces go on from it through
    // the portal.
    const MatchTile* tile = pool.tileAt(cell);
    if (!tile || tile->ExistTransmitIn) return false;
    const MatchTile* next = pool.tileAt(cell + tile->TileDirection);
    // Two tiles that face each other both count as ends, because neither can pass a piece on.
    return !next || next->TileDirection == -tile->TileDirection;
}

// Continues the lines that have reached a cell with its first source, and branches off one more for each other source.
void extendLines(std::vector<CellList>& lines, CoordinateInt cell, const CellList& sources) {
    // With a line A, B at cell B and sources C and D, the line becomes A, B, C and a new one A, B,
    // D is added. The copy is taken before the line grows.
    CellList trunk;
    for (CellList& line : lines) {
        if (line.empty() || line.back() != cell) continue;
        if (sources.size() > 1) trunk.insert(trunk.end(), line.begin(), line.end());
        line.push_back(sources.front());
    }
    // Runs after the loop above, as adding to the vector there could move the lines being walked.
    for (size_t i = 1; i < sources.size(); ++i) lines.emplace_back(trunk).push_back(sources[i]);
}

// The path holds the cells from the line's end up to this one. Only a cell that repeats on it is a loop: another
// branch may well reach the same cell again.
void followUpstream(const MatchDataPool& pool, CoordinateInt cell, CellList& path, std::vector<CellList>& lines) {
    if (contains(path, cell)) throw BoardError("gravity runs in a loop through a portal at " + toString(cell));
    // Stops the doubling early: a 9 by 9 board allows 16 x 81 = 1296 lines for one end.
    if (lines.size() > kMostLinesPerCell * pool._tiles.columns() * pool._tiles.rows()) {
        throw BoardError("portals split gravity into too many lines at " + toString(cell));
    }
    CellList sources;
    pool.findSourceColumnRow(cell.column, cell.row, sources);
    if (sources.empty()) return;
    // Must come before the recursion, which finds the lines to continue by their last cell being
    // the source.
    extendLines(lines, cell, sources);
    path.push_back(cell);
    for (CoordinateInt source : sources) followUpstream(pool, source, path, lines);
    // Leaves the path as the caller had it, so that sibling branches don't take each other's cells
    // for a loop.
    path.pop_back();
}

}  // namespace

// Rebuilds everything from the tiles and portals. The order matters: old tags go first, portals
// are tagged next, and only then can ends and sources be found, as both searches read the portal
// tags.
void MatchDataPool::setTotalMoveLine() {
    BoardChanges::noteLayout();
    ++moveLinesFound;
    totalFinalPosList.clear();
    totalMoveLineList.clear();
    clearStartEndTagInMatchTile();
    setTansmitTagOnTile();
    findFinalPosList(totalFinalPosList);

    for (CoordinateInt end : totalFinalPosList) {
        // Can fail only for a road end lying on a hole, since leadsNowhere never picks a cell
        // without a tile.
        requireTile(*this, end, "the road end");
        std::vector<CellList> lines;
        findMoveLine(end.column, end.row, lines);
        for (CellList& line : lines) {
            const auto index = static_cast<int32_t>(totalMoveLineList.size());
            // Each cell on a line has a tile, as sources are taken only from tiles and tagged
            // portals. A cell shared by several lines is told of each index.
            for (CoordinateInt cell : line) _tiles[cell]->setBelongLineIndex(index);
            // Lines run upstream, from where pieces come to rest to where they enter. A line of
            // one cell gets both tags.
            _tiles[line.front()]->IsEndPosInLine = true;
            _tiles[line.back()]->IsStartPosInLine = true;
            // The move empties the line, so the tags are set before it. The index taken above is
            // the place it gets here.
            totalMoveLineList.push_back(std::move(line));
        }
    }
}

// Clears the four flags only. Partner positions stay in the tiles and mean something only while
// their flag is set.
void MatchDataPool::clearStartEndTagInMatchTile() {
    SourceChanges::note();
    for (std::optional<MatchTile>& tile : _tiles) {
        if (tile)
            tile->IsStartPosInLine = tile->IsEndPosInLine = tile->ExistTransmitIn = tile->ExistTransmitOut = false;
    }
}

void MatchDataPool::setTansmitTagOnTile() {
    SourceChanges::note();
    // The exit item knows its entry, so one walk over the exits tags both ends of each portal.
    for (const ItemTransmit* exit : elements<ItemTransmit>(Ele_Transmit_Out)) {
        MatchTile& exitTile = requireTile(*this, exit->cell(), "the portal exit");
        exitTile.ExistTransmitOut = true;
        exitTile.PartnerTransmitInPos = exit->partnerCell();
        MatchTile& entryTile = requireTile(*this, exit->partnerCell(), "the portal entry");
        entryTile.ExistTransmitIn = true;
        entryTile.PartnerTransmitOutPos = exit->cell();
    }
}

// Goes column by column, which fixes the order of the ends and with it the line indices. It adds
// to the list without clearing it.
void MatchDataPool::findFinalPosList(CellList& list) const {
    for (int32_t column = S_StartColumn; column <= S_EndColumn; ++column) {
        for (int32_t row = S_StartRow; row <= S_EndRow; ++row) {
            const CoordinateInt cell{column, row};
            if ((hasRoadEnd(*this, cell) || leadsNowhere(*this, cell)) && !contains(list, cell)) list.push_back(cell);
        }
    }
}

void MatchDataPool::findMoveLine(int32_t column, int32_t row, std::vector<CellList>& moveLineList) const {
    const CoordinateInt end{column, row};
    // A new search starts from a line holding just the end; if nothing feeds that cell, this is
    // the whole result.
    if (moveLineList.empty()) moveLineList.push_back({end});
    CellList path;
    followUpstream(*this, end, path, moveLineList);
}

void MatchDataPool::findSourceColumnRow(int32_t column, int32_t row, CellList& sourcePosList) const {
    sourcePosList.clear();
    const MatchTile* tile = tileAt(column, row);
    if (!tile) return;
    // The portal goes first, so the existing line continues through it and the neighbours become
    // branches.
    if (tile->ExistTransmitOut) sourcePosList.push_back(tile->PartnerTransmitInPos);
    for (CoordinateInt side : MatchDefine::FourCoorDirectionList) {
        // Two cells that face each other feed neither.
        if (side == tile->TileDirection) continue;
        const CoordinateInt neighbour = CoordinateInt(column, row) + side;
        const MatchTile* other = tileAt(neighbour);
        // The neighbour must point back at this cell: the one on the top side has to face the
        // bottom. A road end keeps its pieces and feeds nobody.
        if (other && other->TileDirection == -side && !hasRoadEnd(*this, neighbour)) sourcePosList.push_back(neighbour);
    }
}

std::optional<CoordinateInt> MatchDataPool::findTargetColumnRow(int32_t column, int32_t row) const {
    const MatchTile* tile = tileAt(column, row);
    if (!tile || tile->IsEndPosInLine) return std::nullopt;
    const CoordinateInt next = CoordinateInt(column, row) + tile->TileDirection;
    // A neighbouring tile wins over the portal, which is used only when there is no tile ahead.
    if (tileAt(next)) return next;
    if (tile->ExistTransmitIn) return tile->PartnerTransmitOutPos;
    return std::nullopt;
}

// Adds, for each line through the cell, the stretch from it upstream to the first cell outside the
// match zone. For a line A, B, C, D with D outside, asking at B gives B, C. The cell itself is
// kept even if it lies outside.
void MatchDataPool::findSourceMoveLine(int32_t column, int32_t row, std::vector<CellList>& moveLineList) const {
    for (const CellList& line : totalMoveLineList) {
        const auto first = std::find(line.begin(), line.end(), CoordinateInt(column, row));
        if (first == line.end()) continue;
        const auto last =
            std::find_if(first + 1, line.end(), [&](CoordinateInt cell) { return !isMatchZoneColumnRow(cell); });
        moveLineList.emplace_back(first, last);
    }
}

// The tag is as fresh as the last setTotalMoveLine. Cells without a tile answer false.
bool MatchDataPool::isEndPosInMoveLine(int32_t column, int32_t row) const {
    const MatchTile* tile = tileAt(column, row);
    return tile && tile->IsEndPosInLine;
}

bool MatchDataPool::isStartPosInMoveLine(int32_t column, int32_t row) const {
    const MatchTile* tile = tileAt(column, row);
    return tile && tile->IsStartPosInLine;
}

// Drops each cell that the second list also holds; the rest keep their order, repeats included.
void MatchDataPool::removeSameCoordinate(CellList& operateList, const CellList& mirrorList) {
    std::erase_if(operateList, [&](CoordinateInt cell) { return contains(mirrorList, cell); });
}

}  // namespace MatchThree
