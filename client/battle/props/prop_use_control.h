// Boosters, which are called props: those that the player aims at the board, and those granted before the level.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/battle/props/prop_mask.h"
#include "client/battle/stage/battle_controls.h"
#include "engine/board/messages/turn_messages.h"
#include "engine/turn/game_director.h"

class PropUseControl final : public BattleControl<PropUseControl> {
public:
    // The ids that do something here. Any other can be armed, but is never released.
    enum PropId : int { kNoProp = -1, kSlingshot = 4, kRandomMatch = 5, kCross = 6, kBomb = 7 };
    // The two queues of specials that wait for a place on the board.
    enum proptype : int { machines_booster, buff_and_before_level };
    // Booster names. The keys only give their order.
    using PropList = std::map<int, std::string>;
    using EffectCounts = MatchThree::GameDirector::EffectCounts;

    void receiveMsg(MatchThree::MsgDispatchType type, const MatchThree::MsgBase& msg) override;
    MatchThree::MsgTypes hears() const override { return {MatchThree::MsgRandomChangeToEffectPieces::kType}; }
    // Disarms, and undoes what a show that was cut short has changed.
    void gameOver() override;

    // Props in the level.

    // Arms the prop, or fires one that needs no target. While one is armed, it only disarms.
    void clickUseProp(int propID, bool showmask);
    void cancelPropUse();
    // Answers whether the tap is used up. The prop stays armed unless the engine can take it there, and now.
    bool tryReleasePropAtColumnRow(int column, int row);
    void usePropSuccess(int propID);
    // The board and the battle's panel together.
    void SetTouchable(bool can);

    // Each plays its show unchecked, calls the engine at the impact and turns input on at the end.
    void releaseHammerProp(int column, int row);
    void releaseCrossMatchProp(int column, int row);
    void releaseBombProp(int column, int row);
    std::optional<std::vector<MatchThree::CoordinateInt>> releaseRandomMatchProp();

    // Boosters before the level. The bodies are in level_boosters.cpp.

    void handleClearAllPropsList();
    void ClearPropIndex() { prop_before_level_index_ = machines_booster; }
    // Only moves and the double fish.
    void handlePropUsedHighPriority(const PropList& usedPropList);
    void hanldeMachineBoosterBeforeLevel(const PropList& boosterList);
    void handlePropUsedBeforeLevel(const PropList& usedPropList);
    // Offers the engine the first queue that is not empty. What finds no place waits for another call.
    void handlePropUsedEveryStep();
    void CheckToThrowEffectPieces(EffectCounts& plist);
    void randomChangeToEffect(const MatchThree::MsgRandomChangeToEffectPieces& msg);
    // A machine's booster that is no special flies to the panel.
    void BoosterThrow(const std::string& type);
    void handleAddStep(int stepToAdd);

    const EffectCounts& Queue(proptype which) const { return propList_[which]; }

private:
    void FireRandomMatch();
    void SetMusicDucked(bool ducked);
    // Answers whether `booster` is one that acts at once.
    bool ApplyAtOnce(const std::string& booster);
    void Enqueue(proptype which, const EffectCounts& specials);

    PropMask mask_;
    int usingPropID_ = kNoProp;
    bool inputIsOff_ = false;
    bool musicIsDucked_ = false;

    std::array<EffectCounts, 2> propList_;
    // The queue that was last offered, which decides how a placement is shown.
    proptype prop_before_level_index_ = machines_booster;
};
