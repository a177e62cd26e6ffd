/*
 * Exposes the phone services to Lua: notifications, analytics, sharing and the help desk.
 * BindPhone registers each class or table under the name scripts use, and most entries point
 * straight at the C++ members. Small wrappers stand in where a script may leave out an argument or
 * where C++ overloads must be told apart.
 */
#include "client/services/lua_services.h"
#include "client/services/phone/ai_help.h"
#include "client/services/phone/analytics.h"
#include "client/services/phone/native_share.h"
#include "client/services/phone/notification.h"
#include "platform/script/binder.h"

namespace {

// Lets scripts omit the repeat flag, which then becomes false. The type of `when` selects the C++
// overload: an int is an hour of today, a DateTime a full date.
template <class When>
void Notify(const std::string& message, const When& when, std::optional<bool> isRepeatDay) {
    Notification::NotificationMessage(message, when, isRepeatDay.value_or(false));
}

}  // namespace

// A script that sets isOpen changes only the string in memory. The next scheduling attempt
// overwrites it with the stored switch.
void BindPhone(tf::LuaModule& lua) {
    lua.Class<Notification, tf::Component>("Notification")
        .StaticProperty("isOpen", &Notification::isOpen,
                        [](const std::string& value) { Notification::isOpen() = value; })
        .Static("SetGamePaused", &Notification::SetGamePaused)
        .Static("NotificationMessage", &Notify<int>)
        .Static("NotificationMessage", &Notify<DateTime>);

    // Keeps these names callable, so a script that uses them doesn't fail on a missing function.
    const auto ignored = [] {};
    lua.Table("GA.GameAnalytics")
        .Static("TrackEvent", [](const std::string& id) { GA::GameAnalytics::TrackEvent(id); })
        .Static("TrackEvent", [](const std::string& id, double value) { GA::GameAnalytics::TrackEvent(id, value); })
        // Scripts may call these, with any arguments; this build reports none of them.
        .Static("TrackEventWithCurrency", ignored)
        .Static("addProgressionEventWithProgressionStatus", ignored)
        .Static("setCustomDimension", ignored);

    lua.Class<QXVNativeShare, tf::Component>("QXVNativeShare")
        .Static("GetInstance", &QXVNativeShare::GetInstance)
        .Field("onShareSuccess", &QXVNativeShare::onShareSuccess)
        .Field("onShareCancel", &QXVNativeShare::onShareCancel)
        .Method("ShareWithNative", &QXVNativeShare::ShareWithNative)
        .Method("NativeShare", &QXVNativeShare::NativeShare)
        .Method("OnNativeShareSuccess", &QXVNativeShare::OnNativeShareSuccess)
        .Method("OnNativeShareCancel", &QXVNativeShare::OnNativeShareCancel);

    lua.Class<AIHelp, tf::Component>("AIHelp")
        .Property("IsInited", &AIHelp::IsInited)
        .Method("Initialize", &AIHelp::Initialize)
        .Method("OnAIHelpInitialized", &AIHelp::OnAIHelpInitialized)
        .Static("SetUserId", &AIHelp::SetUserId)
        .Static("ShowHelp", &AIHelp::ShowHelp)
        .Static("ShowFAQs", &AIHelp::ShowFAQs)
        .Static("ShowConversation", &AIHelp::ShowConversation);
}
