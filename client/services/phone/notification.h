// The local notification that the player's energy is full: scheduled when the game is left, cancelled on return.
#pragma once

#include <functional>
#include <string>

#include "client/shell/util/util.h"
#include "platform/scene/component.h"

class Notification final : public tf::Component {
public:
    // Answers, for the argument 1, the seconds until the energy is full.
    using RecoveryTime = std::function<double(double)>;

    // The stored switch as it was last read; "false" is off.
    static std::string& isOpen();
    static void SetGamePaused(RecoveryTime function);

    // Today at a full hour, or at a date, in local time. A time that has passed schedules nothing, and no notice
    // repeats. An hour outside 0 to 23 throws.
    static void NotificationMessage(const std::string& message, int hour, bool /*isRepeatDay*/);
    static void NotificationMessage(const std::string& message, const DateTime& newDate, bool /*isRepeatDay*/);

private:
    void OnCreate() override;
    void OnDestroy() override { SetGamePaused(nullptr); }
};
