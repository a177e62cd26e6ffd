#include <algorithm>
#include <limits>

#include "engine/board/board_queries.h"
#include "engine/board/messages.h"
#include "engine/board/pool/random_picks.h"
#include "engine/elements/skills/move_skills.h"

namespace MatchThree {

namespace {

// Every pick is made afresh over the whole record, so an item that still qualifies may be raised again.
template <typename Item, typename Test>
std::vector<Item*> raiseRepeatedly(MatchDataPool& level, MyElement kind, int limit, Test canRise) {
    const auto items = level.elements<Item>(kind);
    std::vector<Item*> raised;
    while (std::ssize(raised) < limit) {
        const auto index = findFromRandomStart(items, [&](const Item* item) { return canRise(item->ItemLevel()); });
        if (!index) break;
        Item* item = items[*index];
        item->SetItemLevel(item->ItemLevel() + 1);
        raised.push_back(item);
    }
    return raised;
}

// The factory's first option for a fence.
int sideCode(CoordinateInt side) {
    if (side == MatchDefine::CoorDirection_Right) return 1;
    if (side == MatchDefine::CoorDirection_Bottom) return 2;
    return side == MatchDefine::CoorDirection_Left ? 3 : 4;
}

}  // namespace

float SkillHandlerMushroom::fire() {
    const auto raised = raiseRepeatedly<ItemMushroom>(level, Ele_Mushroom, maxAffectCount,
                                                      [](int itemLevel) { return itemLevel == 1; });
    return report<MsgSkillMushroomUpgrade>(MatchConfig::Cof_Time_Skill_MushroomUpgrade, raised);
}

float SkillHandlerHardStone::fire() {
    const auto raised = raiseRepeatedly<ItemHardStone>(level, Ele_HardStone, maxAffectCount,
                                                       [](int itemLevel) { return itemLevel <= 4; });
    return report<MsgSkillHardStoneUpgrade>(MatchConfig::Cof_Time_Skill_HardStoneUpgrade, raised);
}

float SkillHandlerLamp::fire() {
    const auto dim =
        recordedWhere<ItemLamp>(level, Ele_Lamp, [](const ItemLamp& lamp) { return lamp.ItemLevel() <= 1; });
    const auto raised = takeAtRandom(dim, maxAffectCount);
    for (ItemLamp* lamp : raised) {
        lamp->tryUpgrade();
        lamp->resetRecoverCountDown();
    }
    return report<MsgSkillLampUpgrade>(MatchConfig::Cof_Time_Skill_LampUpgrade, raised);
}

float SkillHandlerFence::fire() {
    constexpr int kAlreadyRecorded = 1;
    std::vector<FenceRecord> broken = level.fenceRecordList;
    std::erase_if(broken, [this](const FenceRecord& record) {
        return level.itemsAt(record.column, record.row).isHaveItemFence(record.posType);
    });
    std::vector<ItemFence*> repaired;
    for (const FenceRecord& record : takeAtRandom(broken, maxAffectCount)) {
        ItemBase* fence = level.createElementAtColumnRow(record.column, record.row, Ele_Fence, 1,
                                                         sideCode(record.posType), kAlreadyRecorded);
        repaired.push_back(fence->as<ItemFence>());
    }
    // The board has fences from now on, not only from the next turn: the moves found at the end of this one must
    // leave out the swaps that the fences bar, or the player would be offered a swap that is then refused.
    if (!repaired.empty()) level.ExistFenceThisRound = true;
    return report<MsgSkillRepairFence>(MatchConfig::Cof_Time_Skill_RepairFence, repaired);
}

float SkillHandlerEgg::fire() {
    const auto frozen = takeAtRandom(level.elements<ItemEgg>(Ele_Egg).copy(), maxAffectCount);
    // One more, because this turn's restore step is still to come.
    for (ItemEgg* egg : frozen) egg->FreezeRound = std::min(freezeRound, std::numeric_limits<int>::max() - 1) + 1;
    return report<MsgSkillFreezeEgg>(MatchConfig::Cof_Time_Skill_FreezeEgg, frozen);
}

bool SkillHandlerEgg::skillRestore(float& needTime) {
    const auto frozen = recordedWhere<ItemEgg>(level, Ele_Egg, [](const ItemEgg& egg) { return egg.FreezeRound > 0; });
    if (frozen.empty()) return false;
    for (ItemEgg* egg : frozen) --egg->FreezeRound;
    post(MsgRestoreFreezeEgg(frozen));
    needTime = MatchConfig::Cof_Time_Skill_RestoreEgg;
    return true;
}

}  // namespace MatchThree
