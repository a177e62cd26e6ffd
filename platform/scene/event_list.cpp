/*
 * Delivers messages to nodes, found by handle or by path, through one helper that logs a warning
 * when there is no node or nothing on it takes the message.
 */
#include "platform/scene/event_list.h"

#include <fmt/core.h>

#include "platform/base/log.h"

namespace tf {
namespace {

void Send(Node* target, std::string_view path, std::string_view method, const std::string& argument) {
    if (target && target->SendMessage(method, argument)) return;
    LogWarning(fmt::format("nothing on \"{}\" takes the message {}", path, method));
}

}  // namespace

void EventList::Invoke() const {
    // Goes over a copy, as a receiver may change this list or destroy its owner. Calls without a
    // target are skipped silently.
    for (const Call& call : std::vector(calls)) {
        if (call.target) Send(call.target, call.target->name, call.method, call.argument);
    }
}

void FieldCodec<EventList>::Read(const Json& json, EventList& list, Node& owner) {
    FieldCodec<std::vector<EventList::Call>>::Read(json, list.calls, owner);
}

void FieldCodec<EventList>::Copy(const EventList& from, EventList& to, const Copies& copies) {
    CopyField(from.calls, to.calls, copies);
}

void SendMessageTo(std::string_view path, std::string_view method, const std::string& argument) {
    Send(Node::FindInWorld(path), path, method, argument);
}

}  // namespace tf
