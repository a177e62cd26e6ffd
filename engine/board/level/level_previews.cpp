// What a level holds, read from its text alone.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/board/level/level_data_loader.h"
#include "engine/board/level/level_value.h"

namespace MatchThree {
namespace {

using ElementCounts = LevelDataLoader::ElementCounts;

// Passes on the kind of each "element" entry, once per entry, so a cell with several entries
// contributes several times. Level and options play no part.
void countEntries(const LevelValue& root, ElementCounts& counts) {
    for (const ElementEntry& entry : readElementEntries(root)) LevelDataLoader::AddElementDic(counts, entry.kind);
}

// The sum is formed in 64 bits, where two ints cannot overflow, and then cut to the range of int.
void addSaturating(int& total, int amount) {
    using Limits = std::numeric_limits<int>;
    total = static_cast<int>(std::clamp<int64_t>(int64_t{total} + amount, Limits::min(), Limits::max()));
}

}  // namespace

// Adds to the caller's list without clearing it, and leaves it alone for a blank or null text. A
// malformed text throws LevelError.
void LevelDataLoader::loadElementTypeWithData(std::string_view dataString, ElementCounts& elementTypeList) {
    const std::optional<LevelValue> root = LevelValue::parse(dataString);
    if (!root) return;
    const auto addIf = [&](bool present, MyElement kind) {
        if (present) AddElementDic(elementTypeList, kind);
    };

    for (const LevelValue& row : root->list("color").items()) {
        // A row is a flat array of piece type and effect in turn, so an odd count of numbers
        // throws. One pair can add two kinds, such as a walnut with a gift effect.
        for (const auto& [type, effect] : row.groups<2>()) {
            addIf(type == PiecesType_Walnut, Ele_Waltnut);
            addIf(type == PiecesType_Liquorice, Ele_Liquorice);
            addIf(effect == PiecesEffect_Gift, Ele_Gift);
            addIf(effect == PiecesEffect_Chameleon, Ele_Chameleon);
        }
    }
    countEntries(*root, elementTypeList);
    // However many portals there are, both kinds are added once.
    const bool hasPortals = !root->list("transmit").items().empty();
    addIf(hasPortals, Ele_Transmit_In);
    addIf(hasPortals, Ele_Transmit_Out);
    // Only the presence of these keys matters: a minimum of 0 still adds the kind.
    addIf(root->has("PO_MinNum"), Ele_Liquorice);
    addIf(root->has("walnutMinNum_1") || root->has("walnutMinNum_2") || root->has("walnutMinNum_3"), Ele_Waltnut);
    addIf(root->has("chameleon"), Ele_Chameleon);
    addIf(root->has("randomBear"), Ele_BearBottomIce);
    for (const auto& gift : root->list("giftRandomEle").groups<3>()) {
        AddElementDic(elementTypeList, static_cast<MyElement>(gift[0]));
    }
}

void LevelDataLoader::loadElementCountOnChessBoardWithData(std::string_view dataString,
                                                           ElementCounts& elementTypeList) {
    if (const std::optional<LevelValue> root = LevelValue::parse(dataString)) countEntries(*root, elementTypeList);
}

void LevelDataLoader::loadMissionWithData(std::string_view dataString, OrderedMap<MissionTypeEnum, int>& missionList) {
    const std::optional<LevelValue> root = LevelValue::parse(dataString);
    if (!root) return;
    // Counted before the missions are read, because some totals below depend on what the board
    // already holds.
    ElementCounts onBoard;
    countEntries(*root, onBoard);

    for (const auto& [kind, target] : root->list("mission").groups<2>()) {
        int& total = missionList[static_cast<MissionTypeEnum>(kind)];
        addSaturating(total, target);
        // A whole-board target is a marker, not an amount, so the count on the board replaces the
        // sum just made. With 4 chocolates and 2 white ones the total is 6.
        if (kind == Mission_Chocolate && target == kWholeBoardTarget) {
            total = onBoard.valueOr(Ele_Chocolate) + onBoard.valueOr(Ele_WhiteChoc);
        } else if (kind == Mission_Marshmallow && target == kWholeBoardTarget) {
            total = onBoard.valueOr(Ele_Marshmallow_Lump);
        } else if (kind == Mission_Jam) {
            // Jam already on the board is taken off the target: a target of 20 with 6 jam entries
            // leaves 14.
            addSaturating(total, -onBoard.valueOr(Ele_Jam));
        }
    }
}

}  // namespace MatchThree
