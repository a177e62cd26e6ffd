/*
 * Routes a board element to the maker of its view by its runtime type. Items go to CreateItem; in
 * the first overload anything else goes to the pieces' control, as a null pointer if it is no
 * piece either.
 */
#include "client/views/elements/element_control.h"

#include "client/battle/pieces/pieces_object_control.h"
#include "engine/board/items.h"

using namespace MatchThree;
using tf::Node;

namespace {

Node* CreateItem(const ItemBase& item) {
    switch (item.ItemType) {
        default: return nullptr;
    }
}

}  // namespace

Node* ElementControl::createElement(const BlockBase* element) {
    if (const auto* item = dynamic_cast<const ItemBase*>(element)) return CreateItem(*item);
    return PiecesObjectControl::getInstance().createPieces(dynamic_cast<const Pieces*>(element));
}

// Unlike the other overload, this answers null for a piece.
Node* ElementControl::createElement(const BlockBase* element, tf::Vec3 /*posV3*/) {
    const auto* item = dynamic_cast<const ItemBase*>(element);
    return item ? CreateItem(*item) : nullptr;
}
