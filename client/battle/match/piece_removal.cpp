/*
 * Takes a piece's node off the board once the engine reports the piece as matched.
 * piecesMatchCommonAnimate clears the marks, shows the hit and then picks one ending: a walnut
 * that stays is redrawn, a piece that a mission wants flies to it, and the rest burst. Collect
 * answers whether a flight has taken the node over. When it has not, Burst shrinks the node and
 * releases it, so a refused flight does not leave the node lying on the board.
 */
#include "client/battle/match/piece_removal.h"

#include <algorithm>

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/collect_flight.h"
#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/piece_kinds.h"
#include "client/battle/pieces/piece_moves.h"
#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/nodes.h"
#include "client/shell/media/audio_manager.h"

using namespace MatchThree;
using tf::Node;
using tf::Vec3;

namespace {

// Counts down with the index, so that earlier pieces lie on top: index 0 is drawn at 101 and index
// 3 at 98.
constexpr int kFirstFlightOrder = 101;

struct ColourEffects {
    PiecesType colour;
    ParticalType burst;
    ParticalType gift;
};

constexpr ColourEffects kColourEffects[] = {
    {PiecesType_A, ParticalType::qizi_red, ParticalType::Giftbox_red},
    {PiecesType_B, ParticalType::qizi_yellow, ParticalType::Giftbox_yellow},
    {PiecesType_C, ParticalType::qizi_orange, ParticalType::Giftbox_orange},
    {PiecesType_D, ParticalType::qizi_blue, ParticalType::Giftbox_blue},
    {PiecesType_E, ParticalType::qizi_green, ParticalType::Giftbox_green},
    {PiecesType_F, ParticalType::qizi_purple, ParticalType::Giftbox_purple},
};

void PlayAt(const Node& node, ParticalType type) {
    ParticleManager::getInstance().PlayParticles(node.LocalPosition(), type);
}

// `effect` selects the column of the table, so that bursts and gift boxes share one search. A type
// without a row, such as a walnut, shows nothing.
void PlayInColour(const Node& node, PiecesType colour, ParticalType ColourEffects::*effect) {
    const ColourEffects* row = std::ranges::find(kColourEffects, colour, &ColourEffects::colour);
    if (row != std::end(kColourEffects)) PlayAt(node, row->*effect);
}

// The type is tested before the effect, so a piece gets one hit at most. An ordinary piece matches
// no branch and shows only its ending.
void ShowHit(const Pieces& piece, const Node& node) {
    if (piece.PiecesType == PiecesType_Walnut) {
        PlayAt(node, ParticalType::Walnut);
        PlaySound(BattleSound::walnut);
    } else if (piece.PiecesType == PiecesType_Liquorice) {
        PlayAt(node, ParticalType::Obstacle);
        PlaySound(BattleSound::obstacle_clear);
    } else if (piece.EffectType() == PiecesEffect_Gift) {
        PlayInColour(node, piece.PiecesType, &ColourEffects::gift);
        PlaySound(BattleSound::giftbox_clear);
    }
}

void Burst(const Pieces& piece, Node& node) {
    // The node is the tween's target, so the call comes only while it is still out of its pool for this use: a plain
    // pointer fits in the callback without a block of its own.
    BattleTweens().Scale(node, 0.0f, 20 * kUnitTime).OnComplete([node = &node] { ReleaseNode(node); });
    PlayInColour(node, piece.PiecesType, &ColourEffects::burst);
    PlayAt(node, ParticalType::qizi_light);
    PlayAt(node, ParticalType::qizi_point);
}

// False when there is nowhere to fly to.
bool FlyPiece(const Pieces& piece, Node& node, MissionTypeEnum mission, float delay, int order) {
    if (mission == Mission_None) return false;
    // Starts from the centre of the piece's cell and not from the node, which may still be on its
    // way there in a swap.
    const CollectFlight flight{
        .mission = mission, .start = CellCenter(piece.cell()), .delay = delay, .shrinkDelay = delay};
    // Asked before anything on the node is changed: after a refusal the piece's move and order are
    // as they were, and Burst can take the node.
    if (!FlyToMission(node, flight)) return false;
    // The end of the piece's swap would put it back among the others.
    StopPieceMove(node, piece.ObjUUID());
    SetOrder(&node, order);
    return true;
}

bool Collect(const Pieces& piece, Node& node, float delay, int index) {
    // Flies whether or not MatchCompleteMission is set, and ignores both `delay` and `index`. The
    // sound is heard even if the flight is then refused.
    if (piece.PiecesType == PiecesType_CollectA) {
        AudioManager::Instance().PlaySFX("sfx_collection");
        return FlyPiece(piece, node, Mission_CollectA, 0.0f, BattleOrderInLayer::Coins_Fly);
    }
    const MissionTypeEnum mission = PieceKinds::GetPiecesMissionType(piece.PiecesType);
    // The flag is tested first, so a piece that does not count for the mission never starts a
    // flight.
    return piece.MatchCompleteMission && FlyPiece(piece, node, mission, delay, kFirstFlightOrder - index);
}

}  // namespace

void RemoveMarks(const Pieces& piece) {
    Stage().Input().DeselectPiece(piece.ObjUUID());
    if (piece.BeColorEffectHit) ParticleManager::getInstance().DestroyEffectSelectedByColorEffcet(piece.ObjUUID());
}

void piecesMatchCommonAnimate(const Pieces& piece, float delay, int index) {
    // Comes before the search for the node: the marks are found by the piece's id, and must go
    // even when the piece has no node.
    RemoveMarks(piece);
    Node* node = NodeOf(&piece);
    if (!node) return;
    ShowHit(piece, *node);
    // The walnut's state tells a hit from a removal: with no match state it stays, and its sprite
    // is brought up to date in place of an ending.
    if (piece.PiecesType == PiecesType_Walnut && piece.isMatchStateNone()) {
        PiecesObjectControl::getInstance().updatePiecesPropertyAndSprite(node, &piece);
    } else if (!Collect(piece, *node, delay, index)) {
        Burst(piece, *node);
    }
}
