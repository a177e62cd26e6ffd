// What the phone does outside the game's process and answers later. This build has stand-ins that run on a desktop.
#pragma once

#include <functional>
#include <string>

#include "platform/base/event.h"

namespace tf {

// An answer addressed to the components of a named node.
struct NativeMessage {
    std::string node;
    std::string method;
    std::string argument;
};

struct AdvertisingIdentifier {
    std::string identifier;
    bool trackingEnabled = true;
    std::string error;
};

class Phone {
public:
    // Both take effect in the next DeliverAnswers, in the order they were called.
    static void AnswerLater(std::function<void()> answer);
    static void SendLater(NativeMessage message);
    // The main loop calls this before each frame.
    static void DeliverAnswers();
    static Event<const NativeMessage&>& MessageArrived();

    // False when the request cannot start, which is so without the setting "advertisingId". The settings
    // "advertisingTracking" and "advertisingError" give the rest of the answer.
    static bool RequestAdvertisingIdentifier(std::function<void(const AdvertisingIdentifier&)> receive);

    // Drops the pending answers and the state of every stand-in.
    static void Reset();
};

}  // namespace tf
