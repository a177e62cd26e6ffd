// PiecesMatchControl: single specials going off.
#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/fish_animation.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/match/blasts.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"
#include "engine/board/match_data_pool.h"
#include "engine/turn/game_director.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

constexpr float kLineShake = 0.23f;
constexpr float kBombShake = 0.27f;
constexpr float kFishTakeOffTime = 20 * kUnitTime;

Vec3 StartOf(const FishFlyInfo& fish) {
    return CellCenter(fish.startColumn, fish.startRow);
}

// The suffixes have a fixed order, the mix first and the jam last: a bomb fish that carries jam
// gives "qizi_fish_boom_with_oil". A mix without a suffix here, such as FishMix_FishFish, keeps
// the plain name.
std::string SpriteOf(const FishFlyInfo& fish) {
    std::string name = "qizi_fish";
    if (fish.fishMixType == FishMix_LineVertical || fish.fishMixType == FishMix_LineHorizontal) name += "_line";
    if (fish.fishMixType == FishMix_Bomb) name += "_boom";
    return fish.attachJam ? name + "_with_oil" : name;
}

// Stands for the whole launch: ShowFishLaunch passes only the front fish, so the sound plays once
// however many fish leave.
void ShowTakeOff(const FishFlyInfo& first) {
    if (first.fishMixType == FishMix_FishFish) {
        FrameAniManager::getInstance().Play(StartOf(first), FrameType::fly_comprose_frame);
        PlaySound(BattleSound::fish_and_fish);
    } else {
        ParticleManager::getInstance().PlayParticles(StartOf(first), ParticalType::Fly_Partical);
        FrameAniManager::getInstance().Play(StartOf(first), FrameType::fly_frame);
        PlaySound(BattleSound::fish_1);
    }
}

// The rectangle of the centres of the board's cells: a fish kept to it stays inside the board's frame.
std::optional<tf::Rect> BoardCentres() {
    // Stays empty when no cell has a tile, so the caller gets an optional and not a rectangle at
    // the origin.
    std::optional<tf::Rect> area;
    for (int column = 0; column < MatchDataPool::TotalNumColumns; ++column) {
        for (int row = 0; row < MatchDataPool::TotalNumRows; ++row) {
            if (!Engine().tilesExistAtColumnRow(column, row)) continue;
            const tf::Vec2 centre(CellCenter(column, row));
            // The first tile gives a rectangle of no size, and each later one stretches it:
            // centres at (1, 5) and (3, 2) give one from (1, 2) to (3, 5).
            area = area ? tf::Rect::Between(glm::min(area->Min(), centre), glm::max(area->Max(), centre))
                        : tf::Rect::Between(centre, centre);
        }
    }
    return area;
}

void FlyFish(const FishFlyInfo& fish, int index) {
    const Vec3 start = StartOf(fish);
    const Vec3 target = CellCenter(fish.targetColumn, fish.targetRow);
    // Marks the landing cell before the node is fetched, so the tip shows even when there is no
    // node for the fish.
    FrameAniManager::getInstance().Play(target, FrameType::fly_tip);
    Node* node = SpawnFish();
    if (!node) return;
    node->name = "fish_ani";
    SetGroupOrder(node, BattleOrderInLayer::FishAnimation);
    PlaceOnBoard(node, start);
    SetSprite(node, SpriteOf(fish));

    // Everything is captured by value, because the call runs after the take-off time, when `fish`
    // may no longer exist.
    const auto fly = [node, start, target, mix = fish.fishMixType, index] {
        auto& flight = node->GetOrAdd<FishAnimation>();
        flight.SetEnabled(true);
        flight.area = BoardCentres();
        flight.Play(target, start, mix, index);
    };
    // The delay has the node as its target, which ties the pending flight to that node.
    BattleTweens().After(kFishTakeOffTime, fly).SetTarget(node).Unscaled();
}

}  // namespace

void PiecesMatchControl::ShowLine(CoordinateInt cell, bool horizontal, uint64_t firstId, uint64_t secondId) {
    // Coins come first, since CoinStep also decides on the showing: it answers false in the
    // fast-forward, and true without earning anything before the bonus begins.
    if (!CoinStep(horizontal ? PiecesEffect_Horizontal : PiecesEffect_Vertical, CellCenter(cell))) return;
    PlaySound(BattleSound::missile);
    ShakeAt(cell, kLineShake);
    FrameAniManager::getInstance().PlayBreakEffect(CellCenter(cell), horizontal, firstId, secondId);
}

void PiecesMatchControl::ShowBomb(const MsgBombMatch& msg) {
    const CoordinateInt cell(msg.centerColumn, msg.centerRow);
    if (!CoinStep(PiecesEffect_Bomb, CellCenter(cell))) return;
    ParticleManager::getInstance().PlayParticles(CellCenter(cell), ParticalType::bomb);
    PlaySound(BattleSound::bomb);
    ShakeAt(cell, kBombShake);
    FlashCells(msg.bombMatchList);
    // The centre gets a flash of its own, apart from the cells that the message lists.
    FlashCells({cell});
}

void PiecesMatchControl::ShowColorBomb(const MsgColorMatch& msg) {
    // The fast-forward reads no node: the coins need no place then.
    const Vec3 position = is_skip_balance_ ? Vec3(0.0f) : ShownPosition(*msg.colorPieces);
    if (CoinStep(PiecesEffect_Color, position)) ShowColorBall(msg);
}

void PiecesMatchControl::ShowFishLaunch(const MsgFishStartFly& msg) {
    // The flashes and the take-off belong to the launch and not to one fish, so CoinStep cannot
    // hold them back and the fast-forward is tested here.
    if (!is_skip_balance_) {
        FlashCells(msg.fishRoundMatchPosList);
        if (!msg.fishList.empty()) ShowTakeOff(msg.fishList.front());
    }
    // Runs in the fast-forward too, because each fish earns its own coin: in the bonus, a launch
    // of three adds 3 to the total.
    for (int index = 0; index < std::ssize(msg.fishList); ++index) {
        const FishFlyInfo& fish = msg.fishList[index];
        if (CoinStep(PiecesEffect_Fish, StartOf(fish))) FlyFish(fish, index);
    }
}
