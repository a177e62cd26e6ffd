/*
 * Shows marshmallow lumps and nets as they appear, and removes them when hit. A new lump gets its
 * view only when its start animation ends, while a new net gets one at once that stays hidden
 * until then. ShowSpread notes the lump's id in risingLumps_, and whichever comes first, clear or
 * createLumpdelegate, takes it out again.
 */
#include "client/views/elements/marshmallow_control.h"

#include "client/battle/effects/battle_sounds.h"
#include "client/battle/effects/frame_ani_manager.h"
#include "client/battle/pools/battle_pool_manager.h"
#include "client/battle/stage/battle_nodes.h"
#include "client/battle/stage/battle_order_in_layer.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/views/elements/item_hit.h"

using namespace MatchThree;
using tf::Node;

Node* ElementMarshMallowControl::createLump(const ItemBase& /*item*/) {
    return SpawnSkinned("MarshMallowLump", "element_marshmallow1", BattleOrderInLayer::MarshMallowLump);
}

Node* ElementMarshMallowControl::createNet(const ItemBase& /*item*/) {
    return SpawnSkinned("MarshMallowNet", "element_marshmallow2", BattleOrderInLayer::MarshMallowNet);
}

void ElementMarshMallowControl::clear(const MsgItemMatch& msgData) {
    const ItemHit hit(msgData);
    const bool isNet = hit.item.ItemType == ItemType_Marshmallow_Net;
    FrameAniManager::getInstance().Play(hit.worldPosition,
                                        isNet ? FrameType::zhizhuwang_net_vanish : FrameType::zhizhuwang_lump_vanish);
    PlaySound(BattleSound::zhizhuwang_clear);
    ReleaseNode(hit.view);
    // A lump that is hit while rising has no view yet. Without this, the end of its animation
    // would put up a view for a lump that is gone. For a net, or a lump already shown, it does
    // nothing.
    risingLumps_.erase(hit.item.ObjUUID());
}

void ElementMarshMallowControl::Receive(const MsgBase& msgData) {
    if (const auto* spread = MsgIf<MsgMarshmallowSpread>(msgData)) ShowSpread(*spread->newMarshmallow);
    if (const auto* growth = MsgIf<MsgMarshmallowGrow>(msgData)) ShowGrowth(*growth->marshmallow);
}

void ElementMarshMallowControl::ShowSpread(ItemBase& lump) {
    // Noted before the animation starts, so that the callback is sure to find the id.
    risingLumps_.insert(lump.ObjUUID());
    FrameAniManager::getInstance().Play(CellCenter(lump.cell()), FrameType::zhizhuwang_lump_start,
                                        [this, shared = Share(&lump)] { createLumpdelegate(*shared); });
    PlaySound(BattleSound::zhizhuwang_grow);
}

void ElementMarshMallowControl::createLumpdelegate(const ItemBase& lump) {
    // erase returns 1 while the lump is still awaited and 0 once clear has taken the id out, and
    // then no node is spawned. The mission update is posted either way.
    if (risingLumps_.erase(lump.ObjUUID()) > 0) ShowOnBoard(lump.ObjUUID(), createLump(lump), CellCenter(lump.cell()));
    post(MsgMissionUpdate());
}

void ElementMarshMallowControl::ShowGrowth(const ItemBase& net) {
    const tf::Vec3 position = CellCenter(net.cell());
    // Held as a handle because the view may be gone when the animation ends, which is why the
    // callback tests it again.
    const tf::Handle<Node> view = createNet(net);
    ShowOnBoard(net.ObjUUID(), view, position);
    if (view) view->SetActive(false);
    FrameAniManager::getInstance().Play(position, FrameType::zhizhuwang_net_start, [view] {
        if (view) view->SetActive(true);
    });
    PlaySound(BattleSound::zhizhuwang_grow);
}
