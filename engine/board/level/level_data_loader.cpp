/*
 * Fills the board's data pool from a level text, one top-level key at a time. The helpers each
 * read one key or a few related ones and write straight into the pool, so whatever was stored
 * before a failure stays there. The order in the loading method matters: the version selects how
 * spawners and drop rules are read, the size has to be set before the pool is initialised and
 * before cells are checked against it, and pieces, elements and portals follow one another because
 * of their ids.
 */
#include "engine/board/level/level_data_loader.h"

#include <algorithm>
#include <functional>

#include "engine/board/config/match_config.h"
#include "engine/board/config/scalar_text.h"
#include "engine/board/level/level_drop_rules.h"
#include "engine/board/level/level_value.h"
#include "engine/board/match_data_pool.h"

namespace MatchThree {
namespace {

// Before version 2 a spawner had no mask of its own: pieces, collectables, liquorice and chameleons.
constexpr int kOldSpawnerMask = 15;

void requireOnBoard(const LevelValue& value, CoordinateInt cell) {
    if (!MatchDataPool::isValidColumnRow(cell)) value.fail("cell " + toString(cell) + " is off the board");
}

void readSize(const LevelValue& root) {
    // The size is static, so a text without these keys keeps the one already in force.
    const int columns = root.numberOr("column", MatchDataPool::TotalNumColumns);
    const int rows = root.numberOr("row", MatchDataPool::TotalNumRows);
    // Both numbers are checked before either is stored, so a refused size leaves the old one in
    // place.
    if (!MatchDataPool::isBoardSize(columns, rows)) {
        root.fail("\"column\" and \"row\": a board cannot be " + std::to_string(columns) + " by " +
                  std::to_string(rows));
    }
    MatchDataPool::TotalNumColumns = columns;
    MatchDataPool::TotalNumRows = rows;
}

void readEnabledColours(const LevelValue& root, MatchDataPool& pool) {
    const std::optional<LevelValue> value = root.find("colorEnable");
    if (!value) return;
    const std::vector<int> flags = value->numbers();
    // This must precede the loop, which uses the same index for the colour order. Fewer flags are
    // allowed, and the colours beyond them keep their setting. The flags 1, 0, 1 turn on the first
    // and third colour and make the total 2.
    if (flags.size() > pool.NormalPiecesTypeOrder.size()) value->fail("there are more numbers than colours");
    for (size_t i = 0; i < flags.size(); ++i)
        pool.normalPiecesTypeEnable[pool.NormalPiecesTypeOrder[i]] = flags[i] == 1;
    MatchDataPool::S_TotalColor = static_cast<int>(std::ranges::count(flags, 1));
}

// `second` is the level of a liquorice or a walnut, and the special of any other piece.
void placePiece(MatchDataPool& pool, CoordinateInt cell, PiecesType type, int second) {
    const auto effect = static_cast<PiecesEffectType>(second);
    if (type == PiecesType_None) {
        // There is no piece to create here, so the effect is just recorded with its cell.
        pool.recordAddEffectList.push_back({cell.column, cell.row, effect});
    } else if (type == PiecesType_Liquorice || type == PiecesType_Walnut) {
        // A level of 0 or less in the text becomes 1.
        pool.createPiecesAtColumnRow(cell.column, cell.row, type, PiecesEffect_None, std::max(second, 1));
    } else {
        pool.createPiecesAtColumnRow(cell.column, cell.row, type, effect);
    }
    const MissionTypeEnum mission = MatchDataPool::getCollectMissionTypeOfPiecesType(type);
    // Pieces laid down by the level count towards the number created for their collect mission.
    if (mission != Mission_None) ++pool.collectCurrentList[mission];
    pool.recordWellSetPiecesPosList.push_back(cell);
}

void readPieces(const LevelValue& root, MatchDataPool& pool) {
    for (int row = 0; const LevelValue& pairs : root.list("color").items()) {
        for (int column = 0; const auto& [type, second] : pairs.groups<2>()) {
            // The column advances before the empty pair is skipped, so 0, 0 still takes up its
            // place: in 0, 0, 3, 0 the piece of type 3 lands in column 1. Empty pairs are not
            // checked against the board, so a row may be padded past its edge.
            const CoordinateInt cell(column++, row);
            if (type == 0 && second == 0) continue;
            requireOnBoard(pairs, cell);
            placePiece(pool, cell, static_cast<PiecesType>(type), second);
        }
        ++row;
    }
}

void readColourWeights(const LevelValue& root, MatchDataPool& pool) {
    for (const LevelValue& value : root.list("colorProbability").items()) {
        std::vector<int> row = value.numbers();
        // The sort below reads the first number of each row, so an empty row has to be refused
        // here.
        if (row.empty()) value.fail("expected a move count and weights");
        if (row.size() > 1 + pool.NormalPiecesTypeOrder.size()) value.fail("there are more weights than colours");
        pool.colorProbabilityList.push_back(std::move(row));
    }
    // Rows end up with the highest move count first: 10, 30, 20 becomes 30, 20, 10. Equal counts
    // keep their order in the text.
    std::ranges::stable_sort(pool.colorProbabilityList, std::greater(), [](const auto& row) { return row.front(); });
}

void requireItemLevel(const LevelValue& value, int level, const std::string& what) {
    if (level <= kMostItemLevels) return;
    value.fail(what + ": level " + std::to_string(level) + " is above " + std::to_string(kMostItemLevels));
}

void readElements(const LevelValue& root, MatchDataPool& pool, int dataVersion) {
    const LevelValue value = root.list("element");
    for (auto [cell, kind, level, options] : readElementEntries(root)) {
        requireOnBoard(value, cell);
        // A spawner carries its mask in the level field, so for old texts the level read is
        // replaced. The mask 15 is 1 + 2 + 4 + 8, one bit for each of the four kinds.
        if (kind == Ele_PiecesCreate && dataVersion < 2) level = kOldSpawnerMask;
        requireItemLevel(value, level, "element " + std::to_string(kind) + " in cell " + toString(cell));
        // A board error knows nothing of the text, so it is reported again through the value, with
        // the element and cell added.
        try {
            // A level 2 lump is two elements in one cell: a net of level 1, made first, and then
            // the lump itself, still at level 2. Swapping the two calls would swap their ids.
            if (kind == Ele_Marshmallow_Lump && level == 2) {
                pool.createElementAtColumnRow(cell.column, cell.row, Ele_Marshmallow_Net, 1, options[0], options[1]);
            }
            pool.createElementAtColumnRow(cell.column, cell.row, kind, level, options[0], options[1]);
        } catch (const BoardError& error) {
            value.fail("element " + std::to_string(kind) + " in cell " + toString(cell) + ": " + error.what());
        }
    }
}

// Each end stores its partner's cell, and has to be both put on its cell and recorded in the
// element lists.
void addPortalEnd(MatchDataPool& pool, CoordinateInt cell, CoordinateInt partner, ItemTransmitTypeEnum type) {
    auto* end = pool.make<ItemTransmit>(cell.column, cell.row, partner.column, partner.row, type);
    pool.addItemAtColumnRow(end, cell.column, cell.row);
    pool.recordElement(end);
}

void readPortals(const LevelValue& root, MatchDataPool& pool) {
    for (const LevelValue& value : root.list("transmit").items()) {
        // An entry that does not have four numbers is passed over without an error.
        if (value.items().size() != 4) continue;
        const std::array<int, 4> numbers = value.first<4>();
        const CoordinateInt entry(numbers[0], numbers[1]);
        const CoordinateInt exit(numbers[2], numbers[3]);
        requireOnBoard(value, entry);
        requireOnBoard(value, exit);
        // One entry makes two items, the entrance first. The numbers 2, 5, 2, 0 give an entrance
        // at (2, 5) that points to (2, 0), and an exit there that points back.
        addPortalEnd(pool, entry, exit, TransmitType_In);
        addPortalEnd(pool, exit, entry, TransmitType_Out);
    }
    // Exits are ordered by row, then column, whatever their order in the text: column 4 of row 1
    // comes before column 0 of row 2.
    std::ranges::stable_sort(*pool.getElementList(Ele_Transmit_Out), {},
                             [](const BlockBase* exit) { return std::pair(exit->Row, exit->Column); });
}

void readMissions(const LevelValue& root, MatchDataPool& pool) {
    for (const auto& [number, target] : root.list("mission").groups<2>()) {
        const auto kind = static_cast<MissionTypeEnum>(number);
        // Assignment means that the last entry of a repeated kind sets the target.
        pool.missionTargetList[kind] = target;
        pool.missionProgressList[kind] = 0;
        // These flags are joined with or, so a later mission of another kind cannot clear one that
        // is already set.
        pool.IsCollectMission |= kind == Mission_CollectA || kind == Mission_CollectB;
        pool.NeedRemoveAllChocolate |= kind == Mission_Chocolate && target == kWholeBoardTarget;
        pool.NeedRemoveAllMarshmallow |= kind == Mission_Marshmallow && target == kWholeBoardTarget;
    }
    if (const std::optional<LevelValue> schedule = root.find("collectExpect")) {
        // The keys count from 1: the moves 5, 12 are stored as 1 to 5 and 2 to 12. The minimum is
        // read only when this schedule is present.
        for (int nth = 1; const int move : schedule->numbers()) pool.collectExpectList[nth++] = move;
        pool.CollectMinNum = root.numberOr("collectMin", pool.CollectMinNum);
    }
}

PiecesEffectType randomEffectOf(int kind) {
    switch (kind) {
        case Ele_Horizontal: return PiecesEffect_Horizontal;
        case Ele_Vectical: return PiecesEffect_Vertical;
        case Ele_Bomb: return PiecesEffect_Bomb;
        case Ele_Color: return PiecesEffect_Color;
        default: return PiecesEffect_None;
    }
}

void readRandomPlacements(const LevelValue& root, MatchDataPool& pool) {
    for (const auto& [kind, count] : root.list("randomElement").groups<2>()) {
        const PiecesEffectType effect = randomEffectOf(kind);
        // Kinds that stand for no special are dropped without an error.
        if (effect != PiecesEffect_None) pool.randomAddEffectList.emplace_back(effect, count);
    }
    for (const auto& [count, rotate] : root.list("randomBear").groups<2>()) {
        pool.randomBearDataList.emplace_back(count, rotate);
    }
    for (const LevelValue& entries : root.list("multiCBRandomEle").items()) {
        // The group is added before its entries are read, so an empty one still keeps its place in
        // the list. The reference stays valid because the outer list does not grow during the
        // inner loop.
        std::vector<MultiCBRandomEle>& group = pool.multiCBRandomElementConfigList.emplace_back();
        for (const LevelValue& entry : entries.items()) {
            const auto [kind, level, count] = entry.first<3>();
            requireItemLevel(entry, level, "random element " + std::to_string(kind));
            // An entry with a count of 0 is left out, but its level has been checked by then.
            if (count != 0) group.push_back({static_cast<MyElement>(kind), level, count});
        }
    }
}

// Unlike in the configuration text, 1 is on and 2 is off here.
void readSwitch(const LevelValue& root, std::string_view key, bool& value) {
    const int number = root.numberOr(key, 0);
    // A missing key reads as 0, which like any number other than 1 and 2 leaves the current
    // setting alone.
    if (number == 1 || number == 2) value = number == 1;
}

void readObstacleRules(const LevelValue& root, MatchDataPool& pool) {
    if (const std::optional<LevelValue> chameleon = root.find("chameleon")) {
        const auto [steps, count] = chameleon->first<2>();
        pool.ChameleonStep = steps;
        pool.ChameleonNum = count;
    }
    pool.EggCreateNum = root.numberOr("eggNum", pool.EggCreateNum);
    for (const auto& [kind, level, weight] : root.list("giftRandomEle").groups<3>()) {
        // The level is checked before fish are filtered out, so a level that is too high fails
        // even for an entry that would be dropped.
        requireItemLevel(root.list("giftRandomEle"), level, "gift element " + std::to_string(kind));
        // Fish exist only under the rules in which squares match.
        if (kind == Ele_Fish && MatchConfig::Cof_MatchSquare != 2) continue;
        pool.giftRandomDataList.push_back({static_cast<MyElement>(kind), level, weight});
    }
    for (const auto& [kind, priority] : root.list("magicboxPriority").groups<2>()) {
        pool.magicboxMatchPriorityList.emplace_back(static_cast<MyElement>(kind), priority);
    }
    // The lowest priority number comes first, and equal ones keep their order in the text.
    std::ranges::stable_sort(pool.magicboxMatchPriorityList, {}, &std::pair<MyElement, int>::second);
    pool.MagicboxMatchNum = root.numberOr("magicboxMatchNum", pool.MagicboxMatchNum);
    readSwitch(root, "fenceMatchEnable", pool.FenceMatchEnable);
    readSwitch(root, "fenceBreakMatch", pool.FenceBreakMatch);
}

void readFixedDrops(const LevelValue& root, MatchDataPool& pool) {
    const std::optional<LevelValue> spawners = root.find("fixedDrop");
    if (!spawners) return;
    // The old queues are dropped only when the key is present; without it they stay.
    pool.fixedDropOutDataList.clear();
    for (const auto& [name, pieces] : spawners->members()) {
        const std::optional<int> code = parseInt(name);
        if (!code) pieces.fail("the name is not a cell code");
        // This has to come before the indexing below, which creates the entry. Without it, two
        // lists for one cell would run together into a single queue.
        if (pool.fixedDropOutDataList.contains(*code)) pieces.fail("the cell code appears twice");
        auto& queue = pool.fixedDropOutDataList[*code];
        for (const auto& [type, effect] : pieces.groups<2>()) {
            queue.emplace_back(static_cast<PiecesType>(type), static_cast<PiecesEffectType>(effect));
        }
    }
}

void readLimits(const LevelValue& root, MatchDataPool& pool) {
    const std::optional<LevelValue> limits = root.find("missionLimit");
    if (!limits) return;
    const auto [seconds, moves, oneStar, twoStars, threeStars] = limits->first<5>();
    pool.TimeLimit = seconds;
    pool.StepLimit = moves;
    pool.OneStarScore = oneStar;
    pool.TwoStarScore = twoStars;
    pool.ThreeStarScore = threeStars;
}

}  // namespace

bool LevelDataLoader::loadLevelFromDataString(std::string_view dataString) {
    const std::optional<LevelValue> root = LevelValue::parse(dataString);
    if (!root) return false;
    // The member starts at 0 and is also the fallback, so a new loader treats a text without a
    // version as version 0, and a reused one keeps the version it read last.
    dataVersion = root->numberOr("eVersion", dataVersion);
    readSize(*root);
    _level.initData();

    readEnabledColours(*root, _level);
    readColourWeights(*root, _level);
    for (ElementDropControlData& rule : readDropRules(*root, dataVersion)) {
        // Rules are keyed by element type, so a later rule for the same type replaces the earlier
        // one.
        _level.elementDropControlInfoMap[rule.eleType] = std::move(rule);
    }
    // Pieces, elements, portals: the order gives out the object ids.
    readPieces(*root, _level);
    readElements(*root, _level, dataVersion);
    readPortals(*root, _level);
    readMissions(*root, _level);
    for (const auto& [column, row] : root->list("focus").groups<2>()) {
        _level.addFocusPointInOverSizeChessboard(column, row);
    }
    readRandomPlacements(*root, _level);
    readObstacleRules(*root, _level);
    readFixedDrops(*root, _level);
    readLimits(*root, _level);
    return true;
}

}  // namespace MatchThree
