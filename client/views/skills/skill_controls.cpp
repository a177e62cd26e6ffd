/*
 * Shows each of the NPC's skills as a shot whose results appear on the board when it hits. A
 * handler passes a SkillShot, the lists from its message and a function that shows one item to
 * ShootAtItems, or just the blocks to ShootAway. The collection swap fires by itself, since it
 * aims at two cells for each swap. A message without success ends in Miss and changes no view.
 * What a hit needs is copied into its callback, because the board goes on changing while the shot
 * is under way.
 */
#include "client/views/skills/skill_controls.h"

#include <fmt/format.h>

#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/element_control.h"
#include "client/battle/pieces/piece_moves.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/shell/log/log.h"
#include "client/views/elements/collected_controls.h"
#include "client/views/elements/honey_control.h"
#include "client/views/elements/layered_controls.h"
#include "client/views/elements/mushroom_control.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"
#include "platform/base/log.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

using enum SkillShot::MissionUpdate;
using Particles = ParticleManager::SkillType;

// clang-format off
//                                  from the NPC      start  bullets hits  miss   missions   logs
constexpr SkillShot kVine           {{-0.3f,  -2.0f},  0.72f, 0.1f,   0.7f, 0.75f, Never};
constexpr SkillShot kSnow           {{-1.6f,  -1.2f},  0.62f, 0.1f,   0.7f, 0.65f, AtFiring};
constexpr SkillShot kIceBrick       {{-2.4f,  -0.6f},  0.45f, 0.1f,   0.7f, 0.5f,  AtFiring};
// The only shot whose mission update waits for the hits, and the only one with 1.0 for all its
// times.
constexpr SkillShot kChocolate      {{-1.6f,  -1.2f},  1.0f,  1.0f,   1.0f, 1.0f,  AfterHits, true};
// The last value is the logs column. Rows that leave it out take the default of SkillShot.
constexpr SkillShot kColourStone    {{-0.3f,  -1.0f},  0.5f,  0.1f,   0.8f, 0.5f,  Never,     true};
constexpr SkillShot kMushroom       {{-0.6f,  -0.65f}, 0.6f,  0.1f,   0.7f, 0.6f,  Never};
constexpr SkillShot kHardStone      {{-0.6f,  -0.3f},  0.4f,  0.1f,   0.7f, 0.4f,  Never,     true};
constexpr SkillShot kHoney          {{-1.1f,  -0.9f},  0.5f,  0.1f,   0.7f, 0.5f,  AtFiring};
constexpr SkillShot kSteal          {{-2.0f,  -1.1f},  0.77f, 0.1f,   0.7f, 0.75f, AtFiring};
constexpr SkillShot kFence          {{-4.0f,  -1.1f},  0.45f, 0.1f,   0.7f, 0.45f, Never,     true};
constexpr SkillShot kLamp           {{-1.85f, -1.05f}, 0.75f, 0.1f,   0.7f, 0.75f, AtFiring};
constexpr SkillShot kJam            {{-2.0f,  -0.5f},  0.7f,  0.1f,   0.7f, 0.75f, AtFiring};
constexpr SkillShot kCollectionSwap {{-2.0f,  -1.1f},  0.77f, 0.1f,   0.7f, 0.75f, AtFiring};
// clang-format on

// The highest level of ice brick and of honey that has a sprite.
constexpr int kTopLevel = 5;

// The player may have destroyed the item while the shot was on its way.
bool IsStanding(const ItemBase& item) {
    // The item needs a level left, no match under way, and a place among the items of its cell.
    // That last test compares addresses, so another item in the same cell does not count.
    return item.ItemLevel() > 0 && item.isMatchStateNone() &&
           contains(Engine().level().itemsAt(item.cell()).getWholeItems(), &item);
}

// Shoots at the items, and then shows each that still stands. The views of the `replaced` pieces go.
template <class Item, class Show>
void ShootAtItems(const SkillShot& shot, bool success, const std::vector<Item*>& items, Show show,
                  const std::vector<Pieces*>& replaced = {}, const char* removalNote = nullptr) {
    if (!success) return shot.Miss();
    // The lists are copied because the callback runs after the handler has returned. They hold
    // bare pointers, so keepsBlocks is held along with them, though nothing reads it.
    shot.Fire(CellCenters(items), [items, show, replaced, removalNote, keepsBlocks = BoardLifetime()] {
        // The replaced views go first, and they go whether or not the new item still stands.
        for (const Pieces* piece : replaced) {
            if (removalNote) tf::LogDebug(removalNote + std::to_string(piece->ObjUUID()));
            ReleaseNode(NodeOf(piece));
        }
        for (const Item* item : items) {
            if (IsStanding(*item)) show(*item);
        }
    });
}

// Releases the views of the blocks at the hit. Nothing new is shown, so there is no test of
// whether they still stand.
template <class Block>
void ShootAway(const SkillShot& shot, bool success, const std::vector<Block*>& blocks) {
    if (!success) return shot.Miss();
    shot.Fire(CellCenters(blocks), [blocks, keepsBlocks = BoardLifetime()] {
        for (const Block* block : blocks) ReleaseNode(NodeOf(block));
    });
}

// Without a view there is no position to play at, so a null one is passed over.
void Sparkle(const Node* view, Particles type = Particles::manufactory) {
    if (view) ParticleManager::getInstance().PlaySkillParticles(view->Position(), type);
}

// Creates a view only if the item has none, so that an item is not shown twice. The node is looked
// up again at the end, which covers both the old view and the new one.
Node* ShowNew(const ItemBase& item) {
    if (!NodeOf(&item)) {
        ShowOnBoard(item.ObjUUID(), ElementControl::getInstance().createElement(&item), CellCenter(item.cell()));
    }
    return NodeOf(&item);
}

void Conjure(const ItemBase& item) {
    Sparkle(ShowNew(item));
}

// The level is read at the hit, not at the firing. Snow raised to 3 that loses a level on the way
// is skinned as 2.
template <class Control>
void RaiseOrShow(const ItemBase& item) {
    Control::getInstance().setNode(ShowNew(item), item.ItemLevel());
}

void ShowSnow(const ItemBase& snow) {
    if (!NodeOf(&snow)) tf::LogDebug(fmt::format("======skill snow add iter.ObjUUID:{}", snow.ObjUUID()));
    RaiseOrShow<ElementSnowControl>(snow);
}

// Level 5 still has a sprite. From level 6 on, a brick or honey with a view keeps the skin it has,
// as the callers log and return.
bool OutgrewItsSprites(const ItemBase& item) {
    return NodeOf(&item) && item.ItemLevel() > kTopLevel;
}

void ShowIceBrick(const ItemBase& brick) {
    if (OutgrewItsSprites(brick)) return Log::LogError("非法冰砖等级itemlevel：6");
    RaiseOrShow<ElementIceBrickControl>(brick);
}

void ShowHoney(const ItemBase& honey) {
    if (OutgrewItsSprites(honey)) return tf::LogWarning("非法蜂蜜等级！！！");
    RaiseOrShow<ElementHoneyControl>(honey);
}

// Works on the view that is already there and creates none. Without one, both calls do nothing.
void ShowMushroom(const ItemBase& mushroom) {
    Node* view = NodeOf(&mushroom);
    Sparkle(view, Particles::bulb);
    ElementMushRoomControl::getInstance().setNode(view, mushroom.ItemLevel());
}

// A stone is only ever upgraded here, so one without a view is logged and left alone.
void ShowHardStone(const ItemBase& stone) {
    Node* view = NodeOf(&stone);
    if (!view) return tf::LogDebug("未找到可以升级的硬石头");
    ElementHardStoneControl::getInstance().setNode(view, stone.ItemLevel());
    Sparkle(view);
}

void ShowFence(const ItemFence& fence) {
    // From the centre of the cell to the middle of the fence's side: a direction of column 1 and
    // row 0 gives half a tile along x.
    const tf::Vec2 toSide = tf::Vec2(fence.DirectionType.column, fence.DirectionType.row) * TileSize() * 0.5f;
    Node* view = ShowNew(fence);
    // ShowNew puts a new view at the centre of the cell, so the move has to follow it. The sparkle
    // comes last because it plays where the view is then.
    PlaceOnBoard(view, CellCenter(fence.cell()) + Vec3(toSide, 0.0f));
    Sparkle(view);
}

// Only changes the skin: no view is created, and there is no sparkle.
void ShowLamp(const ItemBase& lamp) {
    ElementLampControl::getInstance().setNode(NodeOf(&lamp), lamp.ItemLevel());
}

// A piece that is falling, going or being moved has its node placed by whatever shows that.
void PutInItsCell(uint64_t pieceId) {
    // Looked up by id, since the piece may be gone by the time of the hit. The view goes to the
    // cell the piece has now, not the one in the message, so a later move is not undone.
    const Pieces* piece = Engine().level().getPiecesWithID(pieceId);
    if (!piece || !piece->isDropStateNone() || !piece->isMatchStateNone()) return;
    if (!tf::IsTweening(PieceTweenId(pieceId))) PlaceOnBoard(NodeOf(piece), CellCenter(piece->cell()));
}

void LogOutcome(std::string_view handler, bool success) {
    tf::LogDebug(fmt::format("====={} msg.success:{}", handler, success ? "True" : "False"));
}

}  // namespace

void handleSkillVine(const MsgSkillVineHandle& msg) {
    ShootAtItems(kVine, msg.success, msg.createdVineList, Conjure);
}

void handleSkillSnow(const MsgSkillSnowUpgrade& msg) {
    // The pieces in deletePiecesList lose their views at the hit, each with a log line that starts
    // with the note.
    ShootAtItems(kSnow, msg.success, msg.upgradeSnowList, ShowSnow, msg.deletePiecesList,
                 "======skill snow remove iter.ObjUUID:");
}

void handleSkillIceBrick(const MsgSkillIceBrickUpgrade& msg) {
    ShootAtItems(kIceBrick, msg.success, msg.upgradeIceBrickList, ShowIceBrick);
}

void handleSkillChoco(const MsgSkillChocolateCreate& msg) {
    ShootAtItems(kChocolate, msg.success, msg.createdChocoalteList, Conjure, msg.deletePiecesList);
}

void handleSkillColourStone(const MsgSkillColourStoneCreate& msg) {
    // Logged as soon as the message comes, even for a miss. The note below is logged again for
    // each piece at the hit.
    for (const Pieces* piece : msg.deletePiecesList) {
        tf::LogDebug(fmt::format("colorstone add deleteList objuuid:{}", piece->ObjUUID()));
    }
    ShootAtItems(kColourStone, msg.success, msg.createdColourStoneList, Conjure, msg.deletePiecesList,
                 "colorstone delete pieces uuid:");
}

void handleSkillMushroom(const MsgSkillMushroomUpgrade& msg) {
    ShootAtItems(kMushroom, msg.success, msg.upgradeMushroomList, ShowMushroom);
}

void handleSkillHardStone(const MsgSkillHardStoneUpgrade& msg) {
    ShootAtItems(kHardStone, msg.success, msg.upgradeHardStoneList, ShowHardStone);
}

void handleSkillHoney(const MsgSkillHoneyUpgrade& msg) {
    ShootAtItems(kHoney, msg.success, msg.upgradeHoneyList, ShowHoney);
}

// The stolen pieces only lose their views here.
void handleSkillSteal(const MsgSkillStealPieces& msg) {
    LogOutcome("handleSkillSteal", msg.success);
    ShootAway(kSteal, msg.success, msg.stealPiecesList);
}

void handleSkillFence(const MsgSkillRepairFence& msg) {
    ShootAtItems(kFence, msg.success, msg.repairedFenceList, ShowFence);
}

void handleSkillLamp(const MsgSkillLampUpgrade& msg) {
    ShootAtItems(kLamp, msg.success, msg.upgradeLampList, ShowLamp);
}

void handleSkillJam(const MsgSkillJamWipeOff& msg) {
    ShootAway(kJam, msg.success, msg.jamWipeOffList);
}

void handleSkillCollectionSwap(const MsgSkillCollectionSwap& msg) {
    LogOutcome("handleSkillCollectionSwap", msg.success);
    if (!msg.success) return kCollectionSwap.Miss();

    tf::LogDebug(fmt::format("SwapList.Count:{}", msg.swapPiecesInfoList.size()));
    std::vector<Vec3> targets;
    // Adds a target and logs it in one step, so the log has the targets in the order in which they
    // are fired at.
    const auto aimAt = [&](std::string_view label, CoordinateInt cell) {
        const Vec3 target = targets.emplace_back(CellCenter(cell));
        tf::LogDebug(fmt::format("{}({:.1f}, {:.1f}, {:.1f})", label, target.x, target.y, target.z));
    };
    // Two targets for each swap, A before B: three swaps make six.
    for (const SwapPiecesInfo& swap : msg.swapPiecesInfoList) {
        aimAt("posV3A:", swap.piecesAPos);
        aimAt("posV3B:", swap.piecesBPos);
    }
    // The swaps are copied, as the message may be gone at the hit. They name their pieces by id,
    // so no BoardLifetime is held here.
    kCollectionSwap.Fire(std::move(targets), [swaps = msg.swapPiecesInfoList] {
        for (const SwapPiecesInfo& swap : swaps) {
            // The two pieces are placed independently: if one is falling, the other still goes to
            // its cell.
            PutInItsCell(swap.piecesAID);
            PutInItsCell(swap.piecesBID);
        }
    });
}
