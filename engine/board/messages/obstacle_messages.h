// Messages about what obstacles do.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/board/blocks/pieces.h"
#include "engine/board/items.h"
#include "engine/board/messages/msg_base.h"

namespace MatchThree {

// Each struct here carries one obstacle event from the code that posts it to the receivers on the
// bus. The constant given to MsgOf ties the struct to its message type, so a receiver knows from
// that type which struct to cast to. Delivery is synchronous, so a message need not outlive its
// post. Items and pieces are plain pointers that the message never deletes, while lists are held
// by value: a copied message has its own list but points at the same blocks.
struct MsgChocolateSpread final : MsgOf<Msg_ChocolateSpread> {
    MsgChocolateSpread(ItemBase* sourceItem, Pieces* beCoveredPieces, ItemBase* newChocolate)
        : sourceItem(sourceItem), beCoveredPieces(beCoveredPieces), newChocolate(newChocolate) {}

    ItemBase* sourceItem;
    Pieces* beCoveredPieces;
    ItemBase* newChocolate;
};

struct MsgChocolateGrow final : MsgOf<Msg_ChocolateGrow> {
    // Explicit, so that a bare item pointer does not silently turn into a message where one is
    // expected.
    explicit MsgChocolateGrow(ItemBase* itemChocolate) : itemChocolate(itemChocolate) {}

    ItemBase* itemChocolate;
};

struct MsgMarshmallowSpread final : MsgOf<Msg_MarshmallowSpread> {
    MsgMarshmallowSpread(ItemBase* sourceItem, ItemBase* newMarshmallow)
        : sourceItem(sourceItem), newMarshmallow(newMarshmallow) {}

    ItemBase* sourceItem;
    ItemBase* newMarshmallow;
};

struct MsgMarshmallowGrow final : MsgOf<Msg_MarshmallowGrow> {
    explicit MsgMarshmallowGrow(ItemBase* marshmallow) : marshmallow(marshmallow) {}

    ItemBase* marshmallow;
};

struct MsgPoppingCandyCollect final : MsgOf<Msg_PoppingCandyCollect> {
    explicit MsgPoppingCandyCollect(ItemPoppingCandy* pCandy) : pCandy(pCandy) {}

    ItemPoppingCandy* pCandy;
};

// Items that have moved with their pieces.
struct MsgItemMove final : MsgOf<Msg_ItemMove> {
    // The list is taken by value and moved into the field: a sender that passes a temporary pays
    // for no copy of the elements, and one that passes a named vector keeps its own. The parameter
    // has the field's name and is left moved from, so code added to the constructor body must read
    // the list through this.
    explicit MsgItemMove(std::vector<ItemBase*> needMoveItemList) : needMoveItemList(std::move(needMoveItemList)) {}

    std::vector<ItemBase*> needMoveItemList;
};

struct MsgItemFlyJump final : MsgOf<Msg_ItemFlyJump> {
    explicit MsgItemFlyJump(std::vector<ItemFly*> flyJumpList) : flyJumpList(std::move(flyJumpList)) {}

    std::vector<ItemFly*> flyJumpList;
};

struct MsgItemFlyBreakDown final : MsgOf<Msg_ItemFlyBreakDown> {
    MsgItemFlyBreakDown(ItemFly* breakDownFly, ItemFly* newCreateFly)
        : breakDownFly(breakDownFly), newCreateFly(newCreateFly) {}

    ItemFly* breakDownFly;
    ItemFly* newCreateFly;
};

struct MsgItemEggMatch final : MsgOf<Msg_ItemEggMatch> {
    MsgItemEggMatch(ItemEgg* itemEgg, int32_t level) : itemEgg(itemEgg), level(level) {}

    ItemEgg* itemEgg;
    // A copy of the number, so it stays the same if the egg's own level changes later, even during
    // the delivery.
    int32_t level;  // before the hit
};

struct MsgItemEggBrood final : MsgOf<Msg_ItemEggBrood> {
    MsgItemEggBrood(ItemEgg* itemEgg, std::vector<Pieces*> replaceList)
        : itemEgg(itemEgg), replaceList(std::move(replaceList)) {}

    ItemEgg* itemEgg;
    std::vector<Pieces*> replaceList;
};

struct MsgItemTransBoard final : MsgOf<Msg_ItemTransBoard> {
    MsgItemTransBoard(ItemTransBoard* fromTransBoard, ItemTransBoard* toTransBoard, Pieces* transPieces,
                      std::vector<ItemBase*> transItemList)
        : fromTransBoard(fromTransBoard),
          toTransBoard(toTransBoard),
          transPieces(transPieces),
          transItemList(std::move(transItemList)) {}

    ItemTransBoard* fromTransBoard;
    ItemTransBoard* toTransBoard;
    Pieces* transPieces;
    std::vector<ItemBase*> transItemList;
};

struct MsgGiftPiecesMatch final : MsgOf<Msg_GiftPiecesMatch> {
    explicit MsgGiftPiecesMatch(std::vector<BlockBase*> newCreateList) : newCreateList(std::move(newCreateList)) {}

    std::vector<BlockBase*> newCreateList;
};

struct MsgJellyCakeBombStart final : MsgOf<Msg_JellyCakeBombStart> {
    MsgJellyCakeBombStart(ItemJellyCake* realityJellyCake, std::vector<ItemJellyCake*> otherJellyCakeList)
        : realityJellyCake(realityJellyCake), otherJellyCakeList(std::move(otherJellyCakeList)) {}

    ItemJellyCake* realityJellyCake;
    // Nothing here checks whether this list also names realityJellyCake; if the sender puts it in
    // both, a receiver that handles both fields meets it twice.
    std::vector<ItemJellyCake*> otherJellyCakeList;
};

struct MsgJellyBombBombStart final : MsgOf<Msg_JellyBombBombStart> {
    MsgJellyBombBombStart(ItemJellyBomb* realityJellyBomb, std::vector<ItemJellyBomb*> otherJellyBombList)
        : realityJellyBomb(realityJellyBomb), otherJellyBombList(std::move(otherJellyBombList)) {}

    ItemJellyBomb* realityJellyBomb;
    std::vector<ItemJellyBomb*> otherJellyBombList;
};

struct MsgMagicStoneBombStart final : MsgOf<Msg_MagicStoneBombStart> {
    MsgMagicStoneBombStart(ItemMagicStone* magicStone, std::vector<CoordinateInt> willMatchList)
        : magicStone(magicStone), willMatchList(std::move(willMatchList)) {}

    ItemMagicStone* magicStone;
    // Cells, not pieces: a receiver has to look up what stands on each one when it handles the
    // message.
    std::vector<CoordinateInt> willMatchList;
};

// MatchControl runs the strike when it receives this.
struct MsgStrikeMatchMagicBox final : MsgOf<Msg_MagicBoxStrikeMatch> {
    MsgStrikeMatchMagicBox(ItemMagicBox* magicBox, std::vector<std::pair<CoordinateInt, uint64_t>> targetPosList)
        : magicBox(magicBox), targetPosList(std::move(targetPosList)) {}

    ItemMagicBox* magicBox;
    // A cell at column 3, row 5 whose piece has id 17 is stored as {{3, 5}, 17}. The id lets a
    // receiver see whether another piece has come to the cell since the list was made.
    std::vector<std::pair<CoordinateInt, uint64_t>> targetPosList;  // each cell with the id of its piece, or 0
};

// MatchControl runs the strike when it receives this.
struct MsgStrikeLuanchRocketShell final : MsgOf<Msg_RocketShellLuanch> {
    explicit MsgStrikeLuanchRocketShell(ItemRocketShell* rocketShell) : rocketShell(rocketShell) {}

    ItemRocketShell* rocketShell;
};

struct MsgBlackCandyMatch final : MsgOf<Msg_BlackCandyMatch> {
    explicit MsgBlackCandyMatch(std::vector<ItemBlackCandy*> blackCandyMatchList)
        : blackCandyMatchList(std::move(blackCandyMatchList)) {}

    std::vector<ItemBlackCandy*> blackCandyMatchList;
};

struct MsgLampAutoUpgrade final : MsgOf<Msg_LampAutoUpgrade> {
    explicit MsgLampAutoUpgrade(std::vector<ItemLamp*> itemLampUpgradeList)
        : itemLampUpgradeList(std::move(itemLampUpgradeList)) {}

    std::vector<ItemLamp*> itemLampUpgradeList;
};

struct MsgMushroomWholeMatch final : MsgOf<Msg_MushroomWholeMatch> {
    explicit MsgMushroomWholeMatch(std::vector<ItemMushroom*> itemMushroomList)
        : itemMushroomList(std::move(itemMushroomList)) {}

    std::vector<ItemMushroom*> itemMushroomList;
};

struct MsgCreateJam final : MsgOf<Msg_CreateJam> {
    // The braces make a list of one entry, so receivers read a single jam and several in the same
    // way. A null jam gives one null entry, not an empty list. Bare empty braces as the argument
    // also choose this overload, so an empty list has to be passed as a vector.
    explicit MsgCreateJam(ItemJam* jam) : newCreateJamList{jam} {}
    explicit MsgCreateJam(std::vector<ItemJam*> newCreateJamList) : newCreateJamList(std::move(newCreateJamList)) {}

    std::vector<ItemJam*> newCreateJamList;
};

}  // namespace MatchThree
