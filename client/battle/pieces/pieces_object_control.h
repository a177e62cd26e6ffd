// Makes the nodes of pieces, and changes their look when a piece becomes another.
#pragma once

#include "client/battle/stage/battle_controls.h"
#include "engine/board/blocks/pieces.h"
#include "platform/scene/node.h"

// A null node or piece is passed over.
class PiecesObjectControl final : public BattleControl<PiecesObjectControl> {
public:
    static constexpr bool kListens = false;

    // The caller places and caches the node.
    tf::Node* createPieces(const MatchThree::Pieces* piece);

    // Copies the piece into the node's ElementProperty. The look stays as it is.
    void updatePiecesProperty(tf::Node* node, const MatchThree::Pieces* piece);
    // Gives the node the sprite and idle animation that its ElementProperty names.
    void updatePiecesSprite(tf::Node* node);
    void updatePiecesPropertyAndSprite(tf::Node* node, const MatchThree::Pieces* piece);
};
