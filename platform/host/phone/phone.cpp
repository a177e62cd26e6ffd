/*
 * Queues answers as functions and runs them in DeliverAnswers, so a caller is never answered from
 * inside its own request. Messages go through the same queue, which keeps both kinds in one order.
 */
#include "platform/host/phone/phone.h"

#include <vector>

#include "platform/host/phone/java_bridge.h"
#include "platform/host/phone/libraries.h"
#include "platform/host/settings.h"

namespace tf {
namespace {

std::vector<std::function<void()>> pendingAnswers;

}  // namespace

void Phone::AnswerLater(std::function<void()> answer) {
    pendingAnswers.push_back(std::move(answer));
}

void Phone::SendLater(NativeMessage message) {
    AnswerLater([message = std::move(message)] { MessageArrived()(message); });
}

void Phone::DeliverAnswers() {
    // The queue is emptied before the first answer runs: one that an answer adds waits for the
    // next delivery and does not disturb this loop.
    for (const auto& answer : std::exchange(pendingAnswers, {})) Guarded("an answer of the phone", answer);
}

Event<const NativeMessage&>& Phone::MessageArrived() {
    static Event<const NativeMessage&> event;
    return event;
}

bool Phone::RequestAdvertisingIdentifier(std::function<void(const AdvertisingIdentifier&)> receive) {
    if (!Settings::Find("advertisingId")) return false;
    // Read now and captured by value, so later changes to the settings do not alter the answer.
    const AdvertisingIdentifier answer = {Settings::Text("advertisingId"), Settings::Flag("advertisingTracking", true),
                                          Settings::Text("advertisingError")};
    AnswerLater([answer, receive = std::move(receive)] { receive(answer); });
    return true;
}

void Phone::Reset() {
    pendingAnswers.clear();
    JavaBridge::Reset();
    ServiceLibraries::Current() = {};
}

}  // namespace tf
