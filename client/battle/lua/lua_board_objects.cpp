/*
 * Registers the board's block classes and the item stack with the Lua module, so that scripts can
 * inspect what lies on a cell. A derived class names its base as the second template argument, and
 * that base is registered ahead of it: BlockBase, then ItemBase, then ItemTransBoard. No entry
 * supplies a constructor or a setter, so changes to the board have to go through the pool and the
 * director.
 */
#include "client/battle/lua/engine_marshal.h"
#include "client/battle/lua/lua_engine.h"
#include "platform/script/binder.h"

using namespace MatchThree;

void BindBoardObjects(tf::LuaModule& lua) {
    lua.Class<BlockBase>("MatchThree.BlockBase")
        .Property("ObjUUID", &BlockBase::ObjUUID)
        .Property("ElementType", &BlockBase::ElementType)
        .Property("ItemLevel", &BlockBase::ItemLevel)
        .ReadOnly("BlockType", &BlockBase::BlockType)
        .ReadOnly("Column", &BlockBase::Column)
        .ReadOnly("Row", &BlockBase::Row)
        .ReadOnly("CurrentPos", &BlockBase::CurrentPos)
        .ReadOnly("MatchState", &BlockBase::MatchState);

    lua.Class<Pieces, BlockBase>("MatchThree.Pieces")
        .ReadOnly("PiecesType", &Pieces::PiecesType)
        .Property("EffectType", &Pieces::EffectType);

    lua.Class<ItemBase, BlockBase>("MatchThree.ItemBase")
        .ReadOnly("ItemType", &ItemBase::ItemType)
        .ReadOnly("OrderType", &ItemBase::OrderType);

    lua.Class<ItemTransBoard, ItemBase>("MatchThree.ItemTransBoard")
        .ReadOnly("Direction", &ItemTransBoard::Direction)
        .ReadOnly("TransColumn", &ItemTransBoard::TransColumn)
        .ReadOnly("TransRow", &ItemTransBoard::TransRow)
        .ReadOnly("CornerType", &ItemTransBoard::CornerType)
        .ReadOnly("TransLongDistance", &ItemTransBoard::TransLongDistance);

    // MatchItem has no base here, so it shares none of the block properties; scripts reach the
    // items in it by calling its lookups.
    lua.Class<MatchItem>("MatchThree.MatchItem")
        .Method("getWholeItems", &MatchItem::getWholeItems)
        .Method("getBottomOrderItem", &MatchItem::getBottomOrderItem)
        .Method("getPiecesOrderItem", &MatchItem::getPiecesOrderItem)
        .Method("getTopOrderItem", &MatchItem::getTopOrderItem)
        .Method("getFixedTypeItem", &MatchItem::getFixedTypeItem)
        .Method("isHaveFixedItem", &MatchItem::isHaveFixedItem);
}
