/*
 * Creates the views of portals and chocolate machines from the pools, and shows the blocks that
 * come out of an opened gift. The first two only answer create. The gift control waits for its
 * message, has ElementControl make a view for each new block, and then puts that view in the
 * block's cell.
 */
#include "client/views/elements/source_controls.h"

#include "client/battle/effects/particle_manager.h"
#include "client/battle/pieces/element_control.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/battle/stage/nodes.h"

using namespace MatchThree;
using tf::Node;

Node* ElementDoorControl::create(const ItemBase& /*item*/) {
    Node* door = Pools().spwanPartical(ParticalType::door);
    // Checked before the name, orders and particles are touched, as the pool may have nothing to
    // give.
    if (!door) return nullptr;
    door->name = "Door";
    SetAllOrders(door, BattleOrderInLayer::Door);
    ParticleManager::StartParticles(door);
    return door;
}

Node* ElementChocolateMachineControl::create(const ItemBase& /*item*/) {
    Node* machine = Pools().spawnSkeleton(SkeletonType::chocolate_machine);
    SetOrder(machine, BattleOrderInLayer::ChocolateMachine);
    return machine;
}

void ElementGiftControl::Receive(const MsgBase& msgData) {
    const auto* opened = MsgIf<MsgGiftPiecesMatch>(msgData);
    if (!opened) return;
    for (const BlockBase* block : opened->newCreateList) {
        Node* view = ElementControl::getInstance().createElement(block);
        // A block without a view is passed over, and the rest are still shown.
        if (!view) continue;
        // Only pieces get their order here. Other blocks keep the one they were created with.
        if (block->BlockType == Block_Pieces) SetOrder(view, BattleOrderInLayer::Pieces);
        ShowOnBoard(block->ObjUUID(), view, CellCenter(block->cell()));
    }
}
