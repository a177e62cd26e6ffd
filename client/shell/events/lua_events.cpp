#include "client/shell/events/event_manager.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

namespace {

using Channel = EventManager::Channel;
using tf::LuaValue;

// What the events take and hand over: an id with a handler, or an id with a payload. A script writes it {id, value}.
struct Pair {
    int id = 0;
    LuaValue value;
};

}  // namespace

template <>
struct tf::Marshal<Pair> : tf::lua::OfType<tf::lua::Type::Table> {
    static Pair Get(lua_State* state, int index) {
        if (!Is(state, index)) lua::FailType(state, index, "a pair {id, value}");
        Pair pair;
        bool hasId = false;
        lua::VisitTable(state, index, [&](int key, int value) {
            if (!lua::IsInteger(state, key)) return;
            const int64_t place = lua::CheckInteger(state, key, INT64_MIN, INT64_MAX);
            if (place == 1) pair.id = static_cast<int>(lua::CheckInteger(state, value, INT32_MIN, INT32_MAX));
            if (place == 2) pair.value = LuaValue(state, value);
            hasId |= place == 1;
        });
        if (!hasId) lua::FailType(state, index, "a pair {id, value}");
        return pair;
    }
    static void Push(lua_State* state, const Pair& pair) {
        lua::PushTable(state);
        lua::PushInteger(state, 1);
        lua::PushInteger(state, pair.id);
        lua::PopIntoTable(state);
        lua::PushInteger(state, 2);
        pair.value.Push(state);
        lua::PopIntoTable(state);
    }
};

namespace {

// A script's handler is called with the message as a pair; a payload that no script sent reads as nil. One that fails
// is logged, and the drain goes on with the next message: a script's mistake does not hold up the others' messages.
void Register(EventManager& events, Channel channel, const Pair& control) {
    const LuaValue handler = control.value;
    if (!handler.IsFunction()) throw tf::ScriptError("expected a pair {id, function}");
    events.RegisterEventControl(channel, control.id,
                                {handler.Identity(), [handler](const EventManager::Message& message) {
                                     const auto* payload = std::any_cast<LuaValue>(&message.payload);
                                     handler.Call(Pair{message.id, payload ? *payload : LuaValue()});
                                 }});
}

void Remove(EventManager& events, Channel channel, const Pair& control) {
    events.RemoveEventControl(channel, control.id, control.value.Identity());
}

template <auto kSend>
void Send(EventManager& events, Channel channel, const Pair& message) {
    (events.*kSend)(channel, {message.id, message.value});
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
