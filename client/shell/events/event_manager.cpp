#include "client/shell/events/event_manager.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace {

struct LanguageListeners : tf::System {
    tf::Event<> switched;
};

}  // namespace

void EventManager::RegisterEventControl(Channel type, int id, EventControl ctrl) {
    _eventsCtrlTable[{type, id}].push_back(std::move(ctrl));
}

void EventManager::RemoveEventControl(Channel type, int id, const void* identity) {
    std::vector<EventControl>& handlers = _eventsCtrlTable[{type, id}];
    const auto last = std::ranges::find(handlers.rbegin(), handlers.rend(), identity, &EventControl::identity);
    if (last != handlers.rend()) handlers.erase(std::next(last).base());
}

void EventManager::SendMessage(Channel type, Message value) {
    const auto known = std::ranges::find(_messagesTable, type, &Queue::channel);
    Queue& queue = known != _messagesTable.end() ? *known : _messagesTable.emplace_back(Queue{type});
    queue.messages.push_back(std::move(value));
}

void EventManager::SendMessageImmediately(Channel type, const Message& value) const {
    const auto entry = _eventsCtrlTable.find({type, value.id});
    if (entry == _eventsCtrlTable.end()) return;
    for (const EventControl& ctrl : std::vector(entry->second)) ctrl.handle(value);
}

tf::Event<>& EventManager::OnLanguageSwitch() {
    return tf::Use<LanguageListeners>().switched;
}

void EventManager::OnUpdate() {
    // Handlers may send more, and what they send on a channel not yet drained arrives in this drain too, up to a
    // limit: handlers that answer each message with another would otherwise hold the frame for ever. What was queued
    // before the drain is always delivered. A channel that is first used meanwhile waits for the next frame.
    std::vector<size_t> queuedBefore;
    for (const Queue& queue : _messagesTable) queuedBefore.push_back(queue.messages.size());
    size_t sentMeanwhile = kMostSentDuringDrain;
    for (size_t i = 0; i < queuedBefore.size(); ++i) {
        while (!_messagesTable[i].messages.empty() && (queuedBefore[i] > 0 || sentMeanwhile > 0)) {
            --(queuedBefore[i] > 0 ? queuedBefore[i] : sentMeanwhile);
            const Message message = std::move(_messagesTable[i].messages.front());
            _messagesTable[i].messages.pop_front();
            SendMessageImmediately(_messagesTable[i].channel, message);
        }
    }
}
