/*
 * Fires the skills that put obstacles on the board. Snow, ice bricks and honey go through
 * raiseOrCreate, which strengthens existing obstacles before building new ones; vines and
 * chocolate go through createOnPieces, and colour stones pick their own cells. All of them draw
 * cells with chooseCells and collect the results in Changes. Skills that replace pieces report
 * first and delete the pieces afterwards.
 */
#include <algorithm>

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"
#include "engine/elements/skills/move_skills.h"
#include "engine/turn/game_director.h"

namespace MatchThree {

namespace {

// Caps both raised and new obstacles, and an obstacle already at this level is not a candidate for
// raising.
constexpr int kTopLevel = 5;

// Which cells a skill builds on. A tier is used up before the next is touched.
using CellTest = bool (*)(const MatchDataPool&, CoordinateInt);

// A position without a tile is not an empty tile, so nothing is built in the holes of the board.
bool isEmptyTile(const MatchDataPool& level, CoordinateInt cell) {
    return level.tileAt(cell) && !level.piecesAt(cell);
}

bool holdsPlainPiece(const MatchDataPool& level, CoordinateInt cell) {
    return level.piecesAt(cell) && isPlain(*level.piecesAt(cell));
}

bool holdsSpecial(const MatchDataPool& level, CoordinateInt cell) {
    return level.piecesAt(cell) && level.piecesAt(cell)->couldSwapMatchDirectly();
}

// An item in the pieces layer blocks every kind except vines. The other conditions block vines as
// well.
bool isOffLimits(const MatchItem& items, MyElement kind) {
    return items.isHaveTopOrderItem() || (items.isHavePiecesOrderItem() && kind != Ele_Vine) ||
           items.isHaveFixedItem(Ele_Marshmallow_Lump) || items.isHavePiecesCreate();
}

// The limit covers all tiers together. With a limit of 3 and two cells in the first tier, the
// second supplies one. Fewer cells than the limit may come back.
CellList chooseCells(const MatchDataPool& level, MyElement kind, int limit, std::initializer_list<CellTest> tiers) {
    const CellList zone = cellsOfMatchZone();
    CellList chosen;
    for (CellTest isInTier : tiers) {
        Candidates<CoordinateInt> tier;
        for (CoordinateInt cell : zone) {
            if (isInTier(level, cell) && !isOffLimits(level.itemsAt(cell), kind)) tier.add(cell);
        }
        tier.takeInto(chosen, limit);
    }
    return chosen;
}

// What a firing has raised or created, and the pieces that stood in the cells of the new items.
template <typename Item>
struct Changes {
    void create(MatchDataPool& level, CoordinateInt cell, MyElement kind, int itemLevel, int option = 0) {
        // The occupant is noted, not removed. Handlers whose items merely cover the piece ignore
        // this list and never call deletePieces.
        if (Pieces* occupant = level.piecesAt(cell)) pieces.push_back(occupant);
        items.push_back(level.createElementAtColumnRow(cell.column, cell.row, kind, itemLevel, option)->as<Item>());
    }

    // Receivers of the skill's message must still find the pieces on the board, so this comes after it.
    void deletePieces(MatchDataPool& level) const {
        for (Pieces* replaced : pieces) level.deletePieces(replaced);
    }

    std::vector<Item*> items;
    std::vector<Pieces*> pieces;
};

template <typename Item>
Changes<Item> raiseOrCreate(MatchDataPool& level, MyElement kind, int limit, int upgradeLevel) {
    // Capped here because new obstacles start at this level directly, without the second cap that
    // raised ones get.
    const int gain = std::min(upgradeLevel, kTopLevel);
    const auto canRise = [](const Item& item) { return item.ItemLevel() < kTopLevel; };
    Changes<Item> changes{takeAtRandom(recordedWhere<Item>(level, kind, canRise), limit)};
    // An obstacle at level 4 with a gain of 3 would reach 7 and is held at 5.
    for (Item* item : changes.items) item->SetItemLevel(std::min(item->ItemLevel() + gain, kTopLevel));

    // Raised obstacles use up the limit first: with a limit of 4 and three raised, one is created.
    // Creating afterwards also means that a new obstacle is not raised in the same firing.
    const int toCreate = limit - static_cast<int>(changes.items.size());
    for (CoordinateInt cell : chooseCells(level, kind, toCreate, {isEmptyTile, holdsPlainPiece})) {
        changes.create(level, cell, kind, gain);
    }
    return changes;
}

// Empty tiles are not among the tiers, so each new item has a piece beneath it, and it starts at
// level 1.
template <typename Item>
Changes<Item> createOnPieces(MatchDataPool& level, MyElement kind, int limit) {
    Changes<Item> changes;
    for (CoordinateInt cell : chooseCells(level, kind, limit, {holdsPlainPiece, holdsSpecial})) {
        changes.create(level, cell, kind, 1);
    }
    return changes;
}

}  // namespace

float SkillHandlerSnow::fire() {
    const auto snow = raiseOrCreate<ItemSnowCake>(level, Ele_Snow, maxAffectCount, maxUpgradeLevel);
    // The wait is held in a variable because the message must go out before the deletion, while
    // the value is returned after it.
    const float wait =
        report<MsgSkillSnowUpgrade>(MatchConfig::Cof_Time_Skill_SnowCakeUpgrade, snow.items, snow.pieces);
    snow.deletePieces(level);
    return wait;
}

float SkillHandlerIceBrick::fire() {
    const auto bricks = raiseOrCreate<ItemIceBrick>(level, Ele_IceBrick, maxAffectCount, maxUpgradeLevel);
    // The pieces are neither reported nor deleted, since they stay under the bricks.
    return report<MsgSkillIceBrickUpgrade>(MatchConfig::Cof_Time_Skill_IceBrickUpgrade, bricks.items);
}

float SkillHandlerHoney::fire() {
    const auto honey = raiseOrCreate<ItemHoney>(level, Ele_Honey, maxAffectCount, maxUpgradeLevel);
    return report<MsgSkillHoneyUpgrade>(MatchConfig::Cof_Time_Skill_HoneyUpgrade, honey.items);
}

float SkillHandlerVine::fire() {
    const auto vines = createOnPieces<ItemVine>(level, Ele_Vine, maxAffectCount);
    return report<MsgSkillVineHandle>(MatchConfig::Cof_Time_Skill_VineCreate, vines.items);
}

float SkillHandlerChocolate::fire() {
    const auto chocolate = createOnPieces<ItemChocolate>(level, Ele_Chocolate, maxAffectCount);
    // When all chocolate has to go, each new one raises the target too: three created add 3.
    if (level.NeedRemoveAllChocolate) {
        GameDirector::getInstance().addMissionTargetNum(Mission_Chocolate, static_cast<int>(chocolate.items.size()));
    }
    const float wait =
        report<MsgSkillChocolateCreate>(MatchConfig::Cof_Time_Skill_ChocolateCreate, chocolate.items, chocolate.pieces);
    chocolate.deletePieces(level);
    return wait;
}

float SkillHandlerColourStone::fire() {
    Changes<ItemColourStone> stones;
    // A single tier, so specials are never turned to stone; with too few plain pieces, fewer
    // stones appear.
    for (CoordinateInt cell : chooseCells(level, Ele_ColourStone, maxAffectCount, {holdsPlainPiece})) {
        // The colour is read from the piece in the cell, which is still there because deletion
        // waits until after the report.
        stones.create(level, cell, Ele_ColourStone, 1, level.piecesAt(cell)->PiecesType);
    }
    const float wait =
        report<MsgSkillColourStoneCreate>(MatchConfig::Cof_Time_Skill_ColourStoneCreate, stones.items, stones.pieces);
    stones.deletePieces(level);
    return wait;
}

}  // namespace MatchThree
