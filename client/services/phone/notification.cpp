/*
 * Schedules a local notice for the time the player's energy is full and withdraws it when the game
 * resumes. On pause, the function stored by SetGamePaused gives the delay in seconds; scripts can
 * also ask for a notice at an hour or a date. Both paths end in ScheduleIn, which reads the stored
 * switch again and uses a single notice id. The switch text and the function live in one shared
 * system, not in the component.
 */
#include "client/services/phone/notification.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include <fmt/core.h>

#include "client/shell/lua/localizers.h"
#include "platform/host/application.h"
#include "platform/host/phone/libraries.h"
#include "platform/scene/world.h"

namespace {

constexpr const char* kStatusKey = "Key_NotificationStatus";
constexpr int kEnergyNotice = 1;
// Only cancelled in this file, never scheduled.
constexpr int kRetiredNotice = 2;
constexpr double kLongestDelay = 1e12;  // seconds; keeps the milliseconds within 64 bits

struct Shared : tf::System {
    std::string isOpen;
    Notification::RecoveryTime onGamePausedEnergyRecoveryTime;
};

void CancelAll() {
    for (const int id : {kEnergyNotice, kRetiredNotice}) tf::ServiceLibraries::Current().notifications.Cancel(id);
}

void ScheduleIn(double seconds, const std::string& message) {
    Notification::isOpen() = Util::GetString(kStatusKey);
    // Any text but "false" counts as on, including an empty one. A delay of zero or less means the
    // moment has passed.
    if (Notification::isOpen() == "false" || seconds <= 0.0) return;
    // Capped before rounding, then turned into milliseconds: 90.4 seconds become 90, and so 90000.
    const int64_t delay = std::llrint(std::min(seconds, kLongestDelay));
    tf::LogInfo(fmt::format("[notification]{}", delay));
    tf::ServiceLibraries::Current().notifications.Schedule(kEnergyNotice, {.delayMilliseconds = delay * 1000,
                                                                           .title = message,
                                                                           .text = message,
                                                                           .background = {255, 68, 68, 255},
                                                                           .sound = true,
                                                                           .vibration = true,
                                                                           .lights = true,
                                                                           .channel = "default"});
}

void OnApplicationPause(bool paused) {
    if (Util::GetString(kStatusKey) == "false") return;
    if (!paused) return CancelAll();
    const std::string message = Localize("notification_energy_full");
    // Works on a copy, so the callable stays alive even if the call replaces the stored function.
    const Notification::RecoveryTime recoveryTime = tf::Use<Shared>().onGamePausedEnergyRecoveryTime;
    if (message.empty() || !recoveryTime) return;
    const double seconds = recoveryTime(1.0);
    tf::LogInfo(fmt::format("{}", seconds));
    ScheduleIn(seconds, message);
}

}  // namespace

std::string& Notification::isOpen() {
    return tf::Use<Shared>().isOpen;
}

void Notification::SetGamePaused(RecoveryTime function) {
    tf::Use<Shared>().onGamePausedEnergyRecoveryTime = std::move(function);
}

void Notification::NotificationMessage(const std::string& message, int hour, bool) {
    const std::time_t now = std::time(nullptr);
    std::tm today{};
    localtime_r(&now, &today);
    // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 2 means March
    // 2024.
    NotificationMessage(message, DateTime::Of(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, hour, 0, 0),
                        false);
}

void Notification::NotificationMessage(const std::string& message, const DateTime& newDate, bool) {
    std::tm local = {.tm_sec = newDate.Second,
                     .tm_min = newDate.Minute,
                     .tm_hour = newDate.Hour,
                     .tm_mday = newDate.Day,
                     .tm_mon = newDate.Month - 1,
                     .tm_year = newDate.Year - 1900,
                     .tm_isdst = -1};
    // Both sides are in seconds, as the clock's milliseconds are divided by 1000. At 17:30 an hour
    // of 18 gives 1800; at 18:30 it gives -1800, which ScheduleIn drops.
    ScheduleIn(static_cast<double>(std::mktime(&local)) - static_cast<double>(Util::Now(false)) / 1000.0, message);
}

void Notification::OnCreate() {
    // Withdraws notices left from an earlier run, since no resume event need come at the start.
    CancelAll();
    tf::Application::Paused().Add(this, OnApplicationPause);
}
