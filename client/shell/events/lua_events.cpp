#include "client/shell/events/event_manager.h"
#include "client/shell/lua/lua_shell.h"
#include "platform/script/binder.h"

namespace {

using Channel = EventManager::Channel;
using tf::LuaValue;

// A script's handler is called with the id and the payload; a payload that no script sent reads as nil.
void Register(EventManager& events, Channel channel, int id, const LuaValue& handler) {
    if (!handler.IsFunction()) throw tf::ScriptError("expected a function");
    events.RegisterEventControl(channel, id, {handler.Identity(), [handler](const EventManager::Message& message) {
                                                  const auto* payload = std::any_cast<LuaValue>(&message.payload);
                                                  handler.Call(message.id, payload ? *payload : LuaValue());
                                              }});
}

void Remove(EventManager& events, Channel channel, int id, const LuaValue& handler) {
    events.RemoveEventControl(channel, id, handler.Identity());
}

template <auto kSend>
void Send(EventManager& events, Channel channel, int id, const LuaValue& payload) {
    (events.*kSend)(channel, {id, payload});
}

}  // namespace

void BindEvents(tf::LuaModule& lua) {
    lua.Enum<Channel>("ProtocolConst.EventTpye");
    lua.Class<EventManager, tf::Component>("EventManager")
        .Method("RegisterEventControl", &Register)
        .Method("RemoveEventControl", &Remove)
        .Method("SendMessage", &Send<&EventManager::SendMessage>)
        .Method("SendMessageImmediately", &Send<&EventManager::SendMessageImmediately>)
        .Method("LanguageSwitch", &EventManager::LanguageSwitch)
        .StaticEvent("OnLanguageSwitch", &EventManager::OnLanguageSwitch);
}
