// Messages about the skills of non-player characters.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/board/blocks/pieces.h"
#include "engine/board/items.h"
#include "engine/board/messages/msg_base.h"
#include "engine/board/records.h"

namespace MatchThree {

// Carries the outcome of a skill to the receivers on the bus: the blocks it touched and, in the
// structs built on MsgSkillOf, a success flag. No constructor here sets the flag, so it stays true
// until the sender clears it between building the message and posting it; an empty list does not
// clear it. MsgSkillOf is a separate type for each message type, so a receiver must cast to the
// struct that matches the type it was handed before it can read the flag.
template <MsgDispatchType Type>
struct MsgSkillOf : MsgOf<Type> {
    // The skill found at least one target.
    bool success = true;
};

struct MsgSkillVineHandle final : MsgSkillOf<Msg_SkillVineHandle> {
    // The default argument lets a sender build the message first and fill the list afterwards.
    // MsgSkillVineHandle() has an empty list and success still true.
    explicit MsgSkillVineHandle(std::vector<ItemVine*> createdVineList = {})
        : createdVineList(std::move(createdVineList)) {}

    std::vector<ItemVine*> createdVineList;
};

struct MsgSkillSnowUpgrade final : MsgSkillOf<Msg_SkillSnowUpgradeHandle> {
    // The second list can be left out; to give only that one, pass empty braces first. The element
    // types differ, so two vectors passed in the wrong order do not compile.
    explicit MsgSkillSnowUpgrade(std::vector<ItemSnowCake*> upgradeSnowList = {},
                                 std::vector<Pieces*> deletePiecesList = {})
        : upgradeSnowList(std::move(upgradeSnowList)), deletePiecesList(std::move(deletePiecesList)) {}

    std::vector<ItemSnowCake*> upgradeSnowList;
    std::vector<Pieces*> deletePiecesList;
};

struct MsgSkillChocolateCreate final : MsgSkillOf<Msg_SkillChocolateCreateHandle> {
    explicit MsgSkillChocolateCreate(std::vector<ItemChocolate*> createdChocoalteList = {},
                                     std::vector<Pieces*> deletePiecesList = {})
        : createdChocoalteList(std::move(createdChocoalteList)), deletePiecesList(std::move(deletePiecesList)) {}

    std::vector<ItemChocolate*> createdChocoalteList;
    std::vector<Pieces*> deletePiecesList;
};

struct MsgSkillColourStoneCreate final : MsgSkillOf<Msg_SkillColourStoneCreatedHandle> {
    explicit MsgSkillColourStoneCreate(std::vector<ItemColourStone*> createdColourStoneList = {},
                                       std::vector<Pieces*> deletePiecesList = {})
        : createdColourStoneList(std::move(createdColourStoneList)), deletePiecesList(std::move(deletePiecesList)) {}

    std::vector<ItemColourStone*> createdColourStoneList;
    std::vector<Pieces*> deletePiecesList;
};

struct MsgSkillMushroomUpgrade final : MsgSkillOf<Msg_SkillMushroomUpgradeHandle> {
    explicit MsgSkillMushroomUpgrade(std::vector<ItemMushroom*> upgradeMushroomList = {})
        : upgradeMushroomList(std::move(upgradeMushroomList)) {}

    std::vector<ItemMushroom*> upgradeMushroomList;
};

struct MsgSkillHardStoneUpgrade final : MsgSkillOf<Msg_SkillHardStoneUpgradeHandle> {
    explicit MsgSkillHardStoneUpgrade(std::vector<ItemHardStone*> upgradeHardStoneList = {})
        : upgradeHardStoneList(std::move(upgradeHardStoneList)) {}

    std::vector<ItemHardStone*> upgradeHardStoneList;
};

struct MsgSkillCollectionSwap final : MsgSkillOf<Msg_SkillCollectionSwap> {
    explicit MsgSkillCollectionSwap(std::vector<SwapPiecesInfo> swapPiecesInfoList = {})
        : swapPiecesInfoList(std::move(swapPiecesInfoList)) {}

    // Holds the SwapPiecesInfo records themselves, where the other lists here hold pointers, so
    // copying the message copies each record.
    std::vector<SwapPiecesInfo> swapPiecesInfoList;
};

struct MsgSkillIceBrickUpgrade final : MsgSkillOf<Msg_SkillIceBrickUpgradeHandle> {
    explicit MsgSkillIceBrickUpgrade(std::vector<ItemIceBrick*> upgradeIceBrickList = {})
        : upgradeIceBrickList(std::move(upgradeIceBrickList)) {}

    std::vector<ItemIceBrick*> upgradeIceBrickList;
};

struct MsgSkillHoneyUpgrade final : MsgSkillOf<Msg_SkillHoneyUpgradeHandle> {
    explicit MsgSkillHoneyUpgrade(std::vector<ItemHoney*> upgradeHoneyList = {})
        : upgradeHoneyList(std::move(upgradeHoneyList)) {}

    std::vector<ItemHoney*> upgradeHoneyList;
};

struct MsgSkillStealPieces final : MsgSkillOf<Msg_SkillStealPieces> {
    explicit MsgSkillStealPieces(std::vector<Pieces*> stealPiecesList = {})
        : stealPiecesList(std::move(stealPiecesList)) {}

    // The pointers keep none of the pieces alive, so a receiver that stores this list depends on
    // whoever owns them.
    std::vector<Pieces*> stealPiecesList;
};

struct MsgSkillRepairFence final : MsgSkillOf<Msg_SkillRepairFence> {
    explicit MsgSkillRepairFence(std::vector<ItemFence*> repairedFenceList = {})
        : repairedFenceList(std::move(repairedFenceList)) {}

    std::vector<ItemFence*> repairedFenceList;
};

struct MsgSkillFreezeEgg final : MsgSkillOf<Msg_SkillFreezeEgg> {
    explicit MsgSkillFreezeEgg(std::vector<ItemEgg*> freezeEggList = {}) : freezeEggList(std::move(freezeEggList)) {}

    std::vector<ItemEgg*> freezeEggList;
};

struct MsgRestoreFreezeEgg final : MsgOf<Msg_RestoreFreezeEgg> {
    // There is no default, so the sender has to pass a list, if only an empty one. With MsgOf as
    // its direct base, this message has no success flag.
    explicit MsgRestoreFreezeEgg(std::vector<ItemEgg*> restoreEggList) : restoreEggList(std::move(restoreEggList)) {}

    std::vector<ItemEgg*> restoreEggList;
};

struct MsgSkillLampUpgrade final : MsgSkillOf<Msg_SkillLampUpgradeHandle> {
    explicit MsgSkillLampUpgrade(std::vector<ItemLamp*> upgradeLampList = {})
        : upgradeLampList(std::move(upgradeLampList)) {}

    std::vector<ItemLamp*> upgradeLampList;
};

struct MsgSkillJamWipeOff final : MsgSkillOf<Msg_SkillJamWipeOffHandle> {
    explicit MsgSkillJamWipeOff(std::vector<ItemJam*> jamWipeOffList = {})
        : jamWipeOffList(std::move(jamWipeOffList)) {}

    std::vector<ItemJam*> jamWipeOffList;
    // No constructor parameter reaches this field, so it keeps the value that MatchVec2 gives
    // itself.
    MatchVec2 centerPos;  // always (0, 0)
};

struct MsgUpdateSKillProgress final : MsgOf<Msg_UpdateSkillProgress> {
    explicit MsgUpdateSKillProgress(float progress) : progress(progress) {}

    // Stored as given, without clamping, so the sender has to keep it in range: three quarters is
    // 0.75, not 75.
    float progress;  // 0 to 1
};

// A skill has turned pieces into specials.
template <MsgDispatchType Type>
struct MsgSkillCreateEffect final : MsgSkillOf<Type> {
    // One body serves all the aliases below, yet each alias is a type of its own: a message made
    // as MsgSkillCreateFishEffect cannot be cast to MsgSkillCreateBombEffect, though the fields
    // are the same. Code added inside this template must write this->success, since the base
    // depends on Type and a plain name is not looked up there.
    explicit MsgSkillCreateEffect(std::vector<Pieces*> changeToEffectPiecesList = {})
        : changeToEffectPiecesList(std::move(changeToEffectPiecesList)) {}

    std::vector<Pieces*> changeToEffectPiecesList;
};

using MsgSkillCreateHorVerEffect = MsgSkillCreateEffect<Msg_SkillCreateHorVerEffect>;
using MsgSkillCreateBombEffect = MsgSkillCreateEffect<Msg_SkillCreateBombEffect>;
using MsgSkillCreateColorEffect = MsgSkillCreateEffect<Msg_SkillCreateColorEffect>;
using MsgSkillCreateBombLineEffect = MsgSkillCreateEffect<Msg_SkillCreateBombLineEffect>;
using MsgSkillCreateFishEffect = MsgSkillCreateEffect<Msg_SkillCreateFishEffect>;

}  // namespace MatchThree
