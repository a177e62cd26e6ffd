/*
 * Counts lamps down after a move and raises those whose countdown has run out. afterHandleComplete
 * settles a single move, while a further move before that sets lampNeedUpgrade and leaves the work
 * to update.
 */
#include "engine/elements/spreading/lamp_control.h"

#include <utility>
#include <vector>

#include "engine/board/config/match_config.h"
#include "engine/board/messages.h"

namespace MatchThree {

void LampControl::happenConsumeStep() {
    // A move made while the previous one is still resolving brings that one's growth forward.
    if (++usedStep > 1) lampNeedUpgrade = true;
}

void LampControl::update(float dTime) {
    if (waitLampUpgradeTime > 0.0f) waitLampUpgradeTime -= dTime;
    if (std::exchange(lampNeedUpgrade, false)) tryLampAutoUpgrade();
}

bool LampControl::handleComplete() {
    return !lampNeedUpgrade && waitLampUpgradeTime <= 0.0f;
}

bool LampControl::afterHandleComplete() {
    // The count is cleared even if nothing grows, so a repeated call does nothing.
    return std::exchange(usedStep, 0) > 0 && tryLampAutoUpgrade();
}

bool LampControl::tryLampAutoUpgrade() {
    std::vector<ItemLamp*> grown;
    for (ItemLamp* lamp : level.elements<ItemLamp>(Ele_Lamp)) {
        if (!level.isMatchZoneColumnRow(lamp->cell())) continue;
        // Lowered before the test, so a countdown with one step left runs out in this pass.
        lamp->decreaseRecoverCountDown();
        if (lamp->getRecoverCountDown() > 0) continue;
        lamp->resetRecoverCountDown();
        if (lamp->tryUpgrade()) grown.push_back(lamp);
    }
    if (grown.empty()) return false;

    waitLampUpgradeTime = MatchConfig::Cof_MatchTime_ItemLamp;
    post(MsgLampAutoUpgrade(std::move(grown)));
    return true;
}

}  // namespace MatchThree
