/*
 * Shows a jelly cake, whose quarters are items of their own, and its blast. A hit reaches clear,
 * which redraws the quarter that was hit and plays its bite. The blast comes as a separate message
 * through Receive to Explode, which releases the quarters' nodes and plays the effects. A sprite
 * depends on corner and level together, so setNode takes the item and not a bare level.
 */
#include "client/views/elements/jelly_cake_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/chess_board_shake.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/match/pieces_match_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/views/elements/item_hit.h"

using namespace MatchThree;
using tf::Node;

namespace {

constexpr float kBlastSoundDelay = 10 * kUnitTime;
constexpr float kShakeRange = 0.4f;

struct Bites {
    SquareCornerTypeEnum corner;
    FrameType first;
    FrameType last;
};

// One row for each corner: the first animation is for a hit that leaves the quarter some level,
// the last for one that leaves none.
constexpr Bites kBites[] = {
    {SquareCorner_RightTop, FrameType::jelly_1, FrameType::jelly_2},
    {SquareCorner_RightBottom, FrameType::jelly_3, FrameType::jelly_4},
    {SquareCorner_LeftBottom, FrameType::jelly_5, FrameType::jelly_6},
    {SquareCorner_LeftTop, FrameType::jelly_7, FrameType::jelly_8},
};

// The result of the cast is used unchecked, so the item must be a quarter of a jelly cake.
SquareCornerTypeEnum CornerOf(const ItemBase& quarter) {
    return quarter.as<ItemJellyCake>()->CornerType;
}

void Explode(const MsgJellyCakeBombStart& msg) {
    const ItemJellyCake& owner = *msg.realityJellyCake;
    // The message names the owner apart from the other quarters, so it needs a release of its own.
    ReleaseNode(NodeOf(&owner));
    for (const ItemJellyCake* quarter : msg.otherJellyCakeList) ReleaseNode(NodeOf(quarter));

    // Taken from the item's cell, as the nodes are released by now and a quarter may have had
    // none.
    const tf::Vec3 position = CellCenter(owner.cell());
    FrameAniManager::getInstance().Play(position, FrameType::jellycake_bg);
    ParticleManager::getInstance().PlayParticles(position, ParticalType::JellyCake);
    FrameAniManager::getInstance().Play(position, FrameType::jellycake_up);
    PlaySound(BattleSound::jellycake_all, kBlastSoundDelay);
    // A scene without a shaker still gets the rest of the blast.
    if (ChessBoardShake* shake = ChessBoardShake::OfScene()) {
        shake->StartPieceShake(PiecesMatchControl::GetPieceCoordinateInChessBoard(owner.Column, owner.Row),
                               kShakeRange);
    }
}

}  // namespace

Node* ElementJellyCakeControl::create(const ItemBase& jelly_cake) {
    Node* node = Pools().spawnSpriteElement();
    setNode(node, jelly_cake);
    return node;
}

void ElementJellyCakeControl::setNode(Node* node, const ItemBase& jelly_cake) {
    // The corner's enum value is part of the sprite's name: value 1 at level 2 gives
    // "element_jellycake_1_2". Renumbering the enum would therefore pick other sprites.
    const std::string sprite =
        "element_jellycake_" + std::to_string(CornerOf(jelly_cake)) + "_" + std::to_string(jelly_cake.ItemLevel());
    Skin(node, "JellyCake", sprite, BattleOrderInLayer::Jelly_Cake);
}

void ElementJellyCakeControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    // Drawn at level 0 too, and not released: an eaten quarter keeps its node until the blast.
    setNode(hit.view, hit.item);
    for (const Bites& bites : kBites) {
        if (bites.corner != CornerOf(hit.item)) continue;
        FrameAniManager::getInstance().Play(hit.worldPosition, hit.level > 0 ? bites.first : bites.last);
    }
    PlaySound(BattleSound::jellycake_one);
}

void ElementJellyCakeControl::Receive(const MsgBase& msgData) {
    if (const auto* blast = MsgIf<MsgJellyCakeBombStart>(msgData)) Explode(*blast);
}
