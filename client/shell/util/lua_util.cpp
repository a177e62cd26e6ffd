/*
 * Registers the DateTime type, the Util helpers and the null checks with the Lua module. A helper
 * whose signature already suits a script is bound directly. A lambda stands in where an overload
 * has to be chosen or an absent argument needs a default, and it does nothing beyond that before
 * handing over to the helper.
 */
#include "client/shell/lua_shell.h"
#include "client/shell/util/util.h"
#include "platform/motion/animator/animator.h"
#include "platform/script/binder.h"

void BindUtil(tf::LuaModule& lua) {
    lua.Class<DateTime>("DateTime")
        .Constructor([](int year, int month, int day, std::optional<int> hour, std::optional<int> minute,
                        std::optional<int> second) {
            // An absent hour, minute or second counts as 0, so year 2024, month 5, day 17 alone
            // means midnight. The checks are left to DateTime::Of, which throws for 2024, 2, 30.
            return DateTime::Of(year, month, day, hour.value_or(0), minute.value_or(0), second.value_or(0));
        })
        .ReadOnly("Year", &DateTime::Year)
        .ReadOnly("Month", &DateTime::Month)
        .ReadOnly("Day", &DateTime::Day)
        .ReadOnly("Hour", &DateTime::Hour)
        .ReadOnly("Minute", &DateTime::Minute)
        .ReadOnly("Second", &DateTime::Second)
        .Operator("__tostring", &DateTime::ToString);

    // GetMD5HashString is registered twice, with one text or with an encoding before it, and each
    // lambda picks one C++ overload. An absent text is passed on as the empty one.
    lua.Table("Util")
        .Static("CaculateMD5", &Util::CaculateMD5)
        .Static("GetFileSize", &Util::GetFileSize)
        .Static("GetMD5HashString", [](std::string_view text) { return Util::GetMD5HashString(text); })
        .Static("GetMD5HashString",
                [](std::string_view encode, std::string_view text) { return Util::GetMD5HashString(encode, text); })
        .Static("UTCNowString", &Util::UTCNowString)
        .Static("SetString", &Util::SetString)
        .Static("GetString", &Util::GetString)
        .Static("Now", &Util::Now)
        .Static("Date2Ticks", &Util::Date2Ticks)
        .Static("FromTimestamp", &Util::FromTimestamp)
        .Static("GetTimeZoneOffset", &Util::GetTimeZoneOffset)
        .Static("GZipCompressString",
                [](std::optional<std::string_view> text) { return Util::GZipCompressString(text.value_or("")); })
        .Static("GZipDecompressString",
                [](std::optional<std::string_view> text) { return Util::GZipDecompressString(text.value_or("")); })
        .Static("GetBytes", [](std::optional<std::string_view> text) { return Util::GetBytes(text.value_or("")); })
        .Static("SetNameLength", [](std::optional<std::string_view> name,
                                    int num) { return Util::SetNameLength(name.value_or(""), num); })
        .Static("CopyToClipboard", &Util::CopyToClipboard)
        .Static("GetLocaleLanguageCode", &Util::GetLocaleLanguageCode)
        .Static("PlaySingleAnim", [](const tf::Handle<tf::Animator>& animator, const std::optional<std::string>& state,
                                     const std::function<void()>& complete, std::optional<float> delay) {
            // An absent state becomes the empty name, for which PlaySingleAnim starts nothing. An
            // absent delay is 0, which skips the wait.
            Util::PlaySingleAnim(animator, state.value_or(""), complete, delay.value_or(0.0f));
        });

    // Enumerations are numbers in Lua already; what is left is to refuse anything else.
    lua.Table("Tool").Static("Enum2Int", [](int value) { return value; });

    // Both checks take the box and not the object inside, so they can still be asked about an
    // object that is no longer alive. The static form also accepts an absent value and calls it
    // null.
    lua.Class<tf::Object>("Object").Method("IsNull", [](const tf::lua::Boxed& object) { return !object.Alive(); });
    lua.Table("EngineObjectExtention").Static("IsNull", [](const std::optional<tf::lua::Boxed>& object) {
        return !object || !object->Alive();
    });
}
