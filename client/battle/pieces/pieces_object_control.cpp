/*
 * Dresses pooled sprite nodes as pieces, in two steps. The first copies the piece's kind, effect,
 * level and id into the node's ElementProperty; the second chooses the sprite and idle animation
 * from that component alone, without looking at the piece. A caller can therefore update the data
 * now and the look later. Making a node runs both steps at once.
 */
#include "client/battle/pieces/pieces_object_control.h"

#include "client/battle/pieces/element_property.h"
#include "client/battle/pieces/piece_kinds.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/nodes.h"
#include "platform/motion/animator/animator.h"

using namespace MatchThree;

namespace {

const char* BreathOf(PiecesEffectType effect) {
    switch (effect) {
        case PiecesEffect_Fish: return "fish_breath";
        case PiecesEffect_Vertical: return "vertical_breath";
        case PiecesEffect_Horizontal: return "horizontal_breath";
        case PiecesEffect_Bomb: return "bomb_breath";
        case PiecesEffect_Color: return "qunxiao_breath";
        // Null means that the effect has no idle animation, and the animator then stays off.
        default: return nullptr;
    }
}

}  // namespace

tf::Node* PiecesObjectControl::createPieces(const Pieces* piece) {
    // The piece is tested first, so a null one takes no node out of the pool.
    tf::Node* node = piece ? Pools().spawnSpriteElement() : nullptr;
    if (!node) return nullptr;
    node->name = "Pieces";
    SetOrder(node, BattleOrderInLayer::Pieces);
    updatePiecesPropertyAndSprite(node, piece);
    return node;
}

void PiecesObjectControl::updatePiecesProperty(tf::Node* node, const Pieces* piece) {
    if (!node || !piece) return;
    ElementProperty& shown = node->GetOrAdd<ElementProperty>();
    shown.PiecesType = piece->PiecesType;
    shown.EffectType = piece->EffectType();
    shown.Level = piece->ItemLevel();
    shown.ObjUUID = piece->ObjUUID();
}

void PiecesObjectControl::updatePiecesSprite(tf::Node* node) {
    if (!node) return;
    const ElementProperty& shown = node->GetOrAdd<ElementProperty>();
    if (auto* animator = node->Get<tf::Animator>()) {
        // Switched off before the new effect is looked at. A piece that turns from a bomb into one
        // without an effect would otherwise go on playing "bomb_breath".
        animator->SetEnabled(false);
        if (const char* breath = BreathOf(shown.EffectType)) {
            animator->Play(breath);
            animator->SetEnabled(true);
        }
    }
    SetSprite(node, PieceKinds::GetPiecesSpriteName(shown.PiecesType, shown.EffectType, shown.Level));
}

void PiecesObjectControl::updatePiecesPropertyAndSprite(tf::Node* node, const Pieces* piece) {
    // The copy comes first, because the sprite is chosen from it. With a null piece the node is
    // just drawn again from what it already holds.
    updatePiecesProperty(node, piece);
    updatePiecesSprite(node);
}
