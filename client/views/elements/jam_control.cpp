/*
 * Makes the sprites of jam and shows new jam as the engine reports it. For each item in the
 * message, Receive makes a node through create, puts it on the board at its cell under the item's
 * id, and plays an animation and a sound there.
 */
#include "client/views/elements/jam_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"

using namespace MatchThree;
using tf::Node;

Node* ElementJamControl::create(const ItemBase& jam) {
    Node* node = Pools().spawnSpriteElement();
    setNode(node, jam.ItemLevel());
    return node;
}

// The level goes into the sprite's name as it is, so there must be a sprite for each level the
// engine uses.
void ElementJamControl::setNode(Node* node, int level) {
    Skin(node, "Jam", "element_jam" + std::to_string(level), BattleOrderInLayer::Jam);
}

void ElementJamControl::Receive(const MsgBase& msgData) {
    const auto* spread = MsgIf<MsgCreateJam>(msgData);
    if (!spread) return;
    for (const ItemJam* jam : spread->newCreateJamList) {
        const tf::Vec3 position = CellCenter(jam->cell());
        ShowOnBoard(jam->ObjUUID(), create(*jam), position);
        FrameAniManager::getInstance().Play(position, FrameType::jam);
        PlaySound(BattleSound::jam_grow);
    }
}
