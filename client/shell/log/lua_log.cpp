/*
 * Gives scripts the Log table and its level enum; the four writers go through WriteValue, so a
 * script need not make a string first.
 */
#include "client/shell/log/log.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

namespace {

// A script may log any value.
template <void (*Write)(std::string_view)>
void WriteValue(const tf::LuaValue& message) {
    // The text is made before Write tests the level, so a dropped message still costs its
    // conversion.
    Write(message.ToString());
}

}  // namespace

void BindLog(tf::LuaModule& lua) {
    lua.Table("Log")
        .Static("LogError", &WriteValue<Log::LogError>)
        .Static("LogWarning", &WriteValue<Log::LogWarning>)
        .Static("LogInfo", &WriteValue<Log::LogInfo>)
        .Static("LogDebug", &WriteValue<Log::LogDebug>)
        .Static("SetLogLevel", &Log::SetLogLevel)
        .Static("DisableLogStackTrace", &Log::DisableLogStackTrace)
        .Static("Asset",
                [](bool condition, const tf::LuaValue& message) { Log::Asset(condition, message.ToString()); });
    lua.Enum<Log::LogLevel>("Log.LogLevel");
}
