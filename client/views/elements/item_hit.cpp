/*
 * Reads from a hit what the views need, before they change or release the node.
 */
#include "client/views/elements/item_hit.h"

#include "client/battle/effects/particle_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/board_places.h"

// The message must carry an item. The members depend on one another in order: item first, then
// view, then the positions.
ItemHit::ItemHit(const MatchThree::MsgItemMatch& msg)
    : item(*msg.matchItem),
      level(item.ItemLevel()),
      view(NodeOf(&item)),
      position(view ? view->LocalPosition() : CellCenter(item.cell())),
      worldPosition(view ? view->Position() : position) {}

void ItemHit::Burst(ParticalType particles) const {
    ParticleManager::getInstance().PlayParticles(position, particles);
}
