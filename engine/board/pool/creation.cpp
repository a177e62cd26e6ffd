// MatchDataPool: creating pieces and items, and the records of those that live.
#include <algorithm>
#include <string>

#include "engine/board/config/match_config.h"
#include "engine/board/match_data_pool.h"
#include "engine/board/pool/source_changes.h"

namespace MatchThree {

namespace {

// What a level says about one element.
struct ElementEntry {
    CoordinateInt cell;
    MyElement type = Ele_None;
    // Its meaning depends on the type: a size for a bear, a direction for a conveyor, and for many
    // items simply their level.
    int32_t level = 0;
    // Also read by type: a side from 1 to 4 for fences and road lines, a colour for a colour
    // stone, the target's column for a conveyor.
    int32_t option1 = 0;
    int32_t option2 = 0;
};

// The sides by option, from 1. Road lines and fences count from different sides.
using SideCodes = std::array<CoordinateInt, 4>;
constexpr SideCodes kRoadSides{MatchDefine::CoorDirection_Top, MatchDefine::CoorDirection_Right,
                               MatchDefine::CoorDirection_Bottom, MatchDefine::CoorDirection_Left};
// Option 2 is the bottom for a fence but the right for a road line, so the two tables can't be
// swapped.
constexpr SideCodes kFenceSides{MatchDefine::CoorDirection_Right, MatchDefine::CoorDirection_Bottom,
                                MatchDefine::CoorDirection_Left, MatchDefine::CoorDirection_Top};

// An option outside 1 to 4 has no side, and each caller decides what that means: placeFence makes
// nothing, a road line keeps the direction it had.
std::optional<CoordinateInt> sideOf(const SideCodes& sides, int32_t option) {
    if (option < 1 || option > std::ssize(sides)) return std::nullopt;
    return sides[option - 1];
}

void requireOnBoard(const MatchDataPool& pool, CoordinateInt cell, const char* what) {
    // The brackets make a std::string first, since two C strings can't be added. A hole passes
    // this check, which looks at the grid of items and not at the tiles.
    if (!pool._items.contains(cell)) throw BoardError(what + (" at " + toString(cell)) + " is off the board");
}

// The cell comes first: addItemAtColumnRow throws for one off the board, and the item is then in
// no record.
void placeAndRecord(MatchDataPool& pool, ItemBase* item, CoordinateInt cell) {
    pool.addItemAtColumnRow(item, cell.column, cell.row);
    pool.recordElement(item);
}

// The constructor isn't given the cell here. The item learns it from addItemAtColumnRow, after it
// is made.
template <typename Item, typename... Args>
Item* place(MatchDataPool& pool, CoordinateInt cell, Args... args) {
    Item* item = pool.make<Item>(args...);
    placeAndRecord(pool, item, cell);
    return item;
}

// For the classes whose constructor starts with the cell.
template <typename Item, typename... Args>
Item* placeAtOwnCell(MatchDataPool& pool, CoordinateInt cell, Args... args) {
    return place<Item>(pool, cell, cell.column, cell.row, args...);
}

// Attaches whatever piecesAt finds at this moment, so the piece has to be on the board before its
// fly or ice box is created.
template <typename Item>
Item* placeOnPiece(MatchDataPool& pool, const ElementEntry& entry) {
    Item* item = place<Item>(pool, entry.cell, entry.level);
    item->AttachPieces = pool.piecesAt(entry.cell);
    return item;
}

// Builds four items, one a cell, each placed and recorded by itself. The top left one is the
// owner: it is made with a null owner, the others are given a pointer to it, and it gets each of
// them through addRelated.
template <typename Item>
Item* placeSquare(MatchDataPool& pool, CoordinateInt topLeft) {
    constexpr std::pair<SquareCornerTypeEnum, CoordinateInt> kQuarters[] = {
        {SquareCorner_RightTop, MatchDefine::CoorDirection_Right},
        {SquareCorner_RightBottom, MatchDefine::CoorDirection_BottomRight},
        {SquareCorner_LeftBottom, MatchDefine::CoorDirection_Bottom},
    };
    // The top left cell was checked by createElementAtColumnRow. With the opposite corner on the
    // board too, the other two quarters are as well, so no square is left half built.
    requireOnBoard(pool, topLeft + MatchDefine::CoorDirection_BottomRight, "a quarter of a 2x2 element");
    Item* owner = place<Item>(pool, topLeft, nullptr, SquareCorner_LeftTop);
    for (const auto& [corner, offset] : kQuarters)
        owner->addRelated(place<Item>(pool, topLeft + offset, owner, corner));
    return owner;
}

ItemBase* placeSpawner(MatchDataPool& pool, const ElementEntry& entry) {
    auto* spawner = placeAtOwnCell<ItemPiecesCreate>(pool, entry.cell);
    spawner->setItemLevel(entry.level);
    return spawner;
}

ItemBase* placeBear(MatchDataPool& pool, const ElementEntry& entry) {
    // Only an option of exactly 1 leaves the bear unrotated; the default of 0 rotates it.
    const bool rotate = entry.option1 != 1;
    // Bounds the size before cellsCovered works with it. On a board of 9 columns a level of 9
    // passes and 10 is refused.
    if (entry.level < 0 || entry.level > pool._items.columns()) {
        throw BoardError("the bear at " + toString(entry.cell) + " cannot be of size " + std::to_string(entry.level));
    }
    // Every covered cell is checked before the bear is made, so a failure leaves nothing in the
    // cells or the records.
    for (CoordinateInt cell : ItemBearBottomIce::cellsCovered(entry.cell, entry.level, rotate)) {
        requireOnBoard(pool, cell, "a bear's cell");
    }
    auto* bear = place<ItemBearBottomIce>(pool, entry.cell, entry.level);
    bear->setPositionAndRotate(entry.cell.column, entry.cell.row, rotate);
    return bear;
}

// The level of a conveyor's entry is its direction, and the options are the cell that it feeds.
ItemBase* placeConveyor(MatchDataPool& pool, const ElementEntry& entry) {
    // Options 3 and 5 mean column 3, row 5. The check comes before the conveyor is made, so a bad
    // target leaves no item behind.
    requireOnBoard(pool, {entry.option1, entry.option2}, "a conveyor's target");
    return placeAtOwnCell<ItemTransBoard>(pool, entry.cell, DirectionTypeEnum{entry.level}, entry.option1,
                                          entry.option2);
}

// A skill that rebuilds a fence passes a second option of 1, so that the fence is not remembered twice.
ItemBase* placeFence(MatchDataPool& pool, const ElementEntry& entry) {
    const auto side = sideOf(kFenceSides, entry.option1);
    // A fence without a valid side is skipped silently, with neither an item nor an entry in
    // fenceRecordList.
    if (!side) return nullptr;
    if (entry.option2 == 0) pool.fenceRecordList.push_back({entry.cell.column, entry.cell.row, *side});
    return placeAtOwnCell<ItemFence>(pool, entry.cell, entry.level, *side);
}

// The kinds that change a cell without making an item.
void shapeCell(MatchDataPool& pool, const ElementEntry& entry) {
    std::optional<MatchTile>& tile = pool._tiles[entry.cell];
    switch (entry.type) {
        // What a cell lets through and where it leads is read by every sweep of the board, and a gift can make a
        // hole in play.
        case Ele_Hole:
            // An empty optional is what makes the cell a hole: from here on tileAt users must
            // expect no tile, and the gravity lines pass it by.
            tile.reset();
            BoardChanges::noteLayout();
            SourceChanges::note();
            break;
        case Ele_Empty: pool.recordEmptyList.push_back(entry.cell); break;
        case Ele_RandomBearPos: pool.couldRandomBearPosList.push_back(entry.cell); break;
        case Ele_RoadLine:
            // A hole has no tile to turn, so a road line there changes nothing. An option outside
            // 1 to 4 keeps the present direction.
            if (tile) tile->TileDirection = sideOf(kRoadSides, entry.option1).value_or(tile->TileDirection);
            BoardChanges::noteLayout();
            SourceChanges::note();
            break;
        default: break;
    }
}

// Expects a cell already checked to be on the board. A null result isn't a failure: it also stands
// for the kinds that only shape the cell, for unknown types and for a fence without a side.
ItemBase* createElement(MatchDataPool& pool, const ElementEntry& entry) {
    const CoordinateInt cell = entry.cell;
    const int32_t level = entry.level;
    switch (entry.type) {
        case Ele_Ice: return place<ItemIceCake>(pool, cell, level);
        case Ele_Snow: return place<ItemSnowCake>(pool, cell, level);
        case Ele_Vine: return place<ItemVine>(pool, cell, level);
        case Ele_Chocolate: return place<ItemChocolate>(pool, cell, level);
        case Ele_WhiteChoc: return place<ItemWhiteChoc>(pool, cell, level);
        case Ele_IceBrick: return place<ItemIceBrick>(pool, cell, level);
        case Ele_MagicBox: return place<ItemMagicBox>(pool, cell, level);
        case Ele_PoppingCandy: return place<ItemPoppingCandy>(pool, cell, level);
        case Ele_Honey: return place<ItemHoney>(pool, cell, level);
        case Ele_BearInHoney: return place<ItemBearInHoney>(pool, cell, level);
        case Ele_BlackCandy: return place<ItemBlackCandy>(pool, cell, level);
        case Ele_HardStone: return place<ItemHardStone>(pool, cell, level);
        case Ele_Lamp: return place<ItemLamp>(pool, cell, level);
        case Ele_Mushroom: return place<ItemMushroom>(pool, cell, level);
        // The level's own number is ignored for both marshmallow kinds, which start at 1.
        case Ele_Marshmallow_Net: return place<ItemMarshmallowNet>(pool, cell, 1);
        case Ele_Marshmallow_Lump: return place<ItemMarshmallowLump>(pool, cell, 1);
        case Ele_ColourStone: return place<ItemColourStone>(pool, cell, level, PiecesType{entry.option1});
        case Ele_MagicStone: return place<ItemMagicStone>(pool, cell, level, DirectionTypeEnum{entry.option1});
        case Ele_RocketShell: return place<ItemRocketShell>(pool, cell, level, PlaceTypeEnum{entry.option1});
        case Ele_Egg: return placeAtOwnCell<ItemEgg>(pool, cell, level);
        case Ele_CollectOut: return placeAtOwnCell<ItemCollectionHole>(pool, cell);
        case Ele_DoubleBox: return placeAtOwnCell<ItemDoubleBox>(pool, cell);
        case Ele_ChocMachine: return placeAtOwnCell<ItemChocMachine>(pool, cell);
        case Ele_RoadFinal: return placeAtOwnCell<ItemRoadFinal>(pool, cell);
        // The count goes up here and not in the item, so jam made by any way other than this
        // switch has to raise it itself.
        case Ele_Jam: ++pool.ExistJamNum; return placeAtOwnCell<ItemJam>(pool, cell);
        case Ele_Fly: return placeOnPiece<ItemFly>(pool, entry);
        case Ele_IceBox: return placeOnPiece<ItemIceBox>(pool, entry);
        case Ele_JellyCake: return placeSquare<ItemJellyCake>(pool, cell);
        case Ele_JellyBomb: return placeSquare<ItemJellyBomb>(pool, cell);
        case Ele_FruitDish: return placeSquare<ItemFruitDish>(pool, cell);
        case Ele_PiecesCreate: return placeSpawner(pool, entry);
        case Ele_BearBottomIce: return placeBear(pool, entry);
        case Ele_TransBoard: return placeConveyor(pool, entry);
        case Ele_Fence: return placeFence(pool, entry);
        default: shapeCell(pool, entry); return nullptr;
    }
}

// Finds ids in a sorted list of distinct ones. Each look goes on from the last, so that asking in rising order, as a
// map of rising ids or a record list is walked, costs a pass over both; a lower id starts again by halving.
class SortedIds {
public:
    // Keeps a view only: the ids must outlive this object and must not be changed or resized while
    // it is in use.
    explicit SortedIds(std::span<const uint64_t> ids) : ids_(ids), next_(ids_.begin()) {}

    // Answers the id's place in the list. With ids 3, 5 and 9, finding 5 stops at place 1. Asking
    // for 4 next stays there and fails, as 4 isn't below the 3 before it; asking for 2 then
    // searches again from the front. A miss leaves the position at the first larger id, ready for
    // the next one.
    std::optional<size_t> find(uint64_t id) {
        if (next_ != ids_.begin() && id < next_[-1]) next_ = std::ranges::lower_bound(ids_, id);
        while (next_ != ids_.end() && *next_ < id) ++next_;
        if (next_ == ids_.end() || *next_ != id) return std::nullopt;
        return static_cast<size_t>(next_ - ids_.begin());
    }
    size_t size() const { return ids_.size(); }

private:
    std::span<const uint64_t> ids_;
    // Must stay declared after ids_, because members are initialised in that order and this one
    // starts from ids_.begin(). A copy of the object stays valid, as the iterator points into the
    // ids and not into the span.
    std::span<const uint64_t>::iterator next_;
};

// As removeElementRecord does for each piece of the batch whose kind this is: a piece that is in the list twice
// leaves it once.
void eraseFirstOfBatch(BlockList& list, MyElement kind, SortedIds ids) {
    // One flag for each id, at the place that find answers. With a batch of 7 alone, the list 7,
    // 8, 7 becomes 8, 7.
    std::vector<bool> taken(ids.size(), false);
    // Captures by reference, so that copies of the predicate made inside the algorithm share the
    // flags and the search position.
    std::erase_if(list, [&](const BlockBase* block) {
        if (block->BlockType != Block_Pieces || block->ElementType() != kind) return false;
        const std::optional<size_t> at = ids.find(block->ObjUUID());
        if (!at || taken[*at]) return false;
        taken[*at] = true;
        return true;
    });
}

}  // namespace

// The record is written last, since recordElement picks the list by the kind that the piece has at
// that moment. A cell off the board throws before the cache or the records are touched.
Pieces* MatchDataPool::createPiecesAtColumnRow(int32_t column, int32_t row, PiecesType piecesType,
                                               PiecesEffectType effectType, int32_t level) {
    Pieces* pieces = newPieces();
    pieces->PiecesType = piecesType;
    pieces->changePiecesEffect(effectType);
    pieces->changePiecesLevel(level);
    addPiecesAtColumnRow(pieces, column, row);
    piecesNumberCache[pieces->ObjUUID()] = pieces;
    recordElement(pieces);
    return pieces;
}

// Prefers a piece given back by recyclePieces, the latest first, and renews it before handing it
// out. Such a piece may be one that a stale pointer still refers to.
Pieces* MatchDataPool::newPieces() {
    if (sparePieces_.empty()) return pieces_.make();
    Pieces* pieces = sparePieces_.back();
    sparePieces_.pop_back();
    pieces->renew();
    return pieces;
}

// Writes the board and the piece's own position, nothing else. When a piece moves, the caller
// clears the cell it left; a piece that is overwritten stays in the cache and the records.
void MatchDataPool::addPiecesAtColumnRow(Pieces* pieces, int32_t column, int32_t row) {
    requireOnBoard(*this, {column, row}, "a piece");
    _chessBoard(column, row) = pieces;
    // Comes after the write on purpose: a null piece empties the cell.
    if (!pieces) return;
    pieces->setCell({column, row});
    pieces->CurrentPos = pointForColumnRow(column, row);
}

// Takes the piece off the board, out of the cache and out of its record, but not into the spares.
// Its cell and kind must still be those it was placed and recorded with, since both are used to
// find it.
void MatchDataPool::deletePieces(Pieces* pieces) {
    if (!pieces) return;
    if (_chessBoard.contains(pieces->cell())) _chessBoard[pieces->cell()] = nullptr;
    piecesNumberCache.erase(pieces->ObjUUID());
    removeElementRecord(pieces);
}

// Does deletePieces' work for many pieces with one pass over the cache and one over each list
// concerned, then leaves the pieces for newPieces. A piece may be in the batch only once, or it
// would be handed out twice. Nulls are skipped.
void MatchDataPool::recyclePieces(std::span<Pieces* const> pieces) {
    // The ids, sorted, tell a piece of the batch in a record. Ids are never reused, so each is there once.
    std::vector<uint64_t> ids;
    std::vector<MyElement> kinds;
    for (Pieces* each : pieces) {
        if (!each) continue;
        if (_chessBoard.contains(each->cell())) _chessBoard[each->cell()] = nullptr;
        ids.push_back(each->ObjUUID());
        // Each kind is noted once, and kinds that have no record list are left out, so the
        // dereference below is sound.
        if (getElementList(each->ElementType()) && !contains(kinds, each->ElementType()))
            kinds.push_back(each->ElementType());
        // The piece isn't renewed until newPieces takes it, so its id and kind can still be read
        // from the records below.
        sparePieces_.push_back(each);
    }
    // A fill makes its pieces in the order of their ids.
    if (!std::ranges::is_sorted(ids)) std::ranges::sort(ids);
    SortedIds batch(ids);
    piecesNumberCache.eraseIf([&](const auto& entry) { return batch.find(entry.first).has_value(); });
    for (MyElement kind : kinds) eraseFirstOfBatch(*getElementList(kind), kind, SortedIds(ids));
}

// Answers whether the level marked the cell as Ele_Empty, not whether a piece stands there now.
bool MatchDataPool::isEmptyPiecesAtColumnRow(int32_t column, int32_t row) const {
    return isContainCoordinate(recordEmptyList, column, row);
}

ItemBase* MatchDataPool::createElementAtColumnRow(int32_t column, int32_t row, MyElement type, int32_t level,
                                                  int32_t optionProperty_1, int32_t optionProperty_2) {
    // The helpers rely on this check: shapeCell indexes the tiles without one, and placeSquare
    // tests only the far corner.
    requireOnBoard(*this, {column, row}, "an element");
    return createElement(*this, {{column, row}, type, level, optionProperty_1, optionProperty_2});
}

// Doesn't take the item out of an earlier cell. To move one, call removeItemFromCell first, while
// the item still knows its old cell.
void MatchDataPool::addItemAtColumnRow(ItemBase* item, int32_t column, int32_t row) {
    requireOnBoard(*this, {column, row}, "an item");
    item->setCell({column, row});
    item->CurrentPos = pointForColumnRow(column, row);
    _items(column, row).addItem(item);
}

void MatchDataPool::addItemsAtColumnRow(const std::vector<ItemBase*>& items, int32_t column, int32_t row) {
    for (ItemBase* item : items) addItemAtColumnRow(item, column, row);
}

// False for null, for an item off the board and for one that its cell doesn't hold. The record
// list is untouched; removeElementRecord does that part.
bool MatchDataPool::removeItemFromCell(const ItemBase* item) {
    return item && _items.contains(item->cell()) && _items[item->cell()].removeItem(item);
}

// Kinds without a list are ignored. Nothing looks for duplicates, so recording a block twice puts
// it in twice.
void MatchDataPool::recordElement(BlockBase* block) {
    if (BlockList* list = getElementList(block->ElementType())) list->push_back(block);
}

// Call it before the block's kind changes, or the search runs in the wrong list. One entry goes
// for each call.
void MatchDataPool::removeElementRecord(const BlockBase* block) {
    if (BlockList* list = getElementList(block->ElementType())) eraseFirst(*list, block);
}

int32_t MatchDataPool::getElementCountInMatchZone(MyElement kind) const {
    // When the match zone is the whole board, every recorded block counts and the walk isn't
    // needed.
    if (MatchConfig::Cof_ColumnNum == TotalNumColumns && MatchConfig::Cof_RowNum == TotalNumRows)
        return getElementCount(kind);
    const BlockList& blocks = recordElementMap[kind];
    return static_cast<int32_t>(std::count_if(
        blocks.begin(), blocks.end(), [&](const BlockBase* block) { return isMatchZoneColumnRow(block->cell()); }));
}

bool MatchDataPool::getCreateElementPossibleInGiftPieces(MyElement kind) const {
    // A gift listed with a probability of 0 doesn't count as possible.
    return std::any_of(giftRandomDataList.begin(), giftRandomDataList.end(),
                       [&](const GiftPiecesRandomEle& gift) { return gift.type == kind && gift.probability >= 1; });
}

}  // namespace MatchThree
