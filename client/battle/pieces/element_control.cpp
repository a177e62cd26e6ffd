/*
 * Turns an engine object into its scene node by asking for its real type. An item goes to the
 * maker registered for its ItemType; whatever is not an item is tried as a piece.
 */
#include "client/battle/pieces/element_control.h"

#include "client/battle/pieces/pieces_object_control.h"
#include "client/battle/stage/battle_views.h"
#include "engine/board/items.h"

using namespace MatchThree;
using tf::Node;

namespace {

Node* Make(const std::map<ItemTypeEnum, BattleViews::Maker>& makers, const ItemBase& item) {
    // A type without a maker is a normal case and answers null.
    const auto maker = makers.find(item.ItemType);
    return maker == makers.end() ? nullptr : maker->second(item);
}

}  // namespace

Node* ElementControl::createElement(const BlockBase* element) {
    if (const auto* item = dynamic_cast<const ItemBase*>(element)) return Make(BattleViews::Registered().items, *item);
    // For an object that is neither item nor piece this cast yields null, which createPieces
    // answers with null.
    return PiecesObjectControl::getInstance().createPieces(dynamic_cast<const Pieces*>(element));
}

Node* ElementControl::createElement(const BlockBase* element, tf::Vec3 /*posV3*/) {
    const auto* item = dynamic_cast<const ItemBase*>(element);
    if (!item) return nullptr;
    const BattleViews& views = BattleViews::Registered();
    // The cell's own maker wins when a type stands in both tables.
    return views.cellItems.contains(item->ItemType) ? Make(views.cellItems, *item) : Make(views.items, *item);
}
