/*
 * Arms a prop on a click and releases it on a later tap on a cell, or fires the random match
 * straight from the click. An aimed release locks input, starts the show, reports the use and
 * disarms in one go; the engine is called later, at the show's impact, and input returns at its
 * end. The flags for input and music record what a running show has changed, so that gameOver can
 * undo it when the end call does not come.
 */
#include "client/battle/props/prop_use_control.h"

#include <algorithm>

#include "client/battle/props/prop_shows.h"
#include "client/battle/stage/battle_stage.h"
#include "client/battle/stage/battle_time.h"
#include "client/battle/stage/board_places.h"
#include "client/battle/stage/engine_objects.h"
#include "client/shell/media/audio_manager.h"

using namespace MatchThree;

namespace {

constexpr float kDuckedVolume = 0.6f;

struct AimedProp {
    int id;
    bool (GameDirector::*isAllowedAt)(int, int) const;
    void (PropUseControl::*release)(int, int);
};

// Ties an aimed id to the engine's check and to its release. With an id that has no row here,
// tryReleasePropAtColumnRow answers false and the tap is not used up.
constexpr AimedProp kAimedProps[] = {
    {PropUseControl::kSlingshot, &GameDirector::checkUseHammerEnable, &PropUseControl::releaseHammerProp},
    {PropUseControl::kCross, &GameDirector::checkUseCrossMatchEnable, &PropUseControl::releaseCrossMatchProp},
    {PropUseControl::kBomb, &GameDirector::checkBombPropEnableAtColumnRow, &PropUseControl::releaseBombProp},
};

}  // namespace

void PropUseControl::receiveMsg(MsgDispatchType /*type*/, const MsgBase& msg) {
    if (const auto* placed = MsgIf<MsgRandomChangeToEffectPieces>(msg)) randomChangeToEffect(*placed);
}

void PropUseControl::gameOver() {
    cancelPropUse();
    // Drops the handles once the mask is hidden, so that the next Show makes a new overlay.
    mask_ = {};
    if (inputIsOff_) SetTouchable(true);
    if (musicIsDucked_) SetMusicDucked(false);
    HideFxCamera();
}

void PropUseControl::clickUseProp(int propID, bool showmask) {
    Stage().Input().clearHint();
    // Comes before any look at propID: with prop 4 armed, a click on 6 disarms 4, and a second
    // click is needed to arm 6.
    if (mask_.IsShown() || usingPropID_ > 0) return cancelPropUse();
    if (propID == kRandomMatch) return FireRandomMatch();

    Stage().usingProp = true;
    usingPropID_ = propID;
    Stage().Input().hideSeletedTagSprite();
    if (showmask) mask_.Show(propID);
}

void PropUseControl::cancelPropUse() {
    mask_.Hide();
    usingPropID_ = kNoProp;
    Stage().usingProp = false;
}

bool PropUseControl::tryReleasePropAtColumnRow(int column, int row) {
    const AimedProp* prop = std::ranges::find(kAimedProps, usingPropID_, &AimedProp::id);
    if (prop == std::end(kAimedProps)) return false;
    // Touches come during cascades too, when the engine would refuse a prop that is already paid for.
    if (!Stage().Input().isStateWaitSwap() || !(Engine().*prop->isAllowedAt)(column, row)) return true;

    // Input goes off before the show starts, so that no second tap releases a prop while it runs.
    // The show's end call turns it on again.
    SetTouchable(false);
    (this->*prop->release)(column, row);
    // The scripts hear of the use while the prop still counts as armed.
    usePropSuccess(prop->id);
    cancelPropUse();
    return true;
}

void PropUseControl::usePropSuccess(int propID) {
    Stage().SendUIAction("UsePropSuccess", propID);
}

void PropUseControl::SetTouchable(bool can) {
    inputIsOff_ = !can;
    Stage().Input().SetBattleUITouchable(can);
    Stage().Input().SetTouchEventEnable(can);
}

void PropUseControl::SetMusicDucked(bool ducked) {
    musicIsDucked_ = ducked;
    if (AudioManager* audio = AudioManager::Existing()) {
        // With a MusicVolume of 0.5, ducking asks for 0.5 * 0.6 = 0.3.
        audio->ChangeMusicVolumeTo(audio->MusicVolume() * (ducked ? kDuckedVolume : 1.0f));
    }
}

void PropUseControl::releaseHammerProp(int column, int row) {
    PlaySlingshot(CellCenter(column, row),
                  {.impact = [=] { Engine().useHammerItem(column, row); }, .end = [this] { SetTouchable(true); }});
}

void PropUseControl::releaseCrossMatchProp(int column, int row) {
    PlayCross(CellCenter(column, row),
              {.impact = [=] { Engine().useCrossMatchItem(column, row); }, .end = [this] { SetTouchable(true); }});
}

void PropUseControl::releaseBombProp(int column, int row) {
    const auto end = [this] {
        SetTouchable(true);
        SetMusicDucked(false);
    };
    // The same delay after which PlayBigBomb starts its sound.
    BattleTweens().After(kPropEntryTime, [this] { SetMusicDucked(true); });
    PlayBigBomb(CellCenter(column, row), {.impact = [=] { Engine().useBombPropAtColumnRow(column, row); }, .end = end});
}

std::optional<std::vector<CoordinateInt>> PropUseControl::releaseRandomMatchProp() {
    return Engine().useRandomMatchProp();
}

void PropUseControl::FireRandomMatch() {
    const auto cells = releaseRandomMatchProp();
    // No value means that the prop was not used, so nothing is locked or reported. An empty list
    // still counts as a use and gets the short show.
    if (!cells) return;
    SetTouchable(false);
    PlayRandomMatch(*cells, [this] { SetTouchable(true); });
    usePropSuccess(kRandomMatch);
}
