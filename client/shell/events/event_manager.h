// The application's own events, by channel and id. The battle's messages go over the engine's bus instead.
#pragma once

#include <any>
#include <deque>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "client/shell/events/protocol_const.h"
#include "platform/base/event.h"
#include "platform/scene/component.h"

class EventManager final : public tf::Component {
public:
    using Channel = ProtocolConst::EventTpye;

    struct Message {
        int id = 0;
        std::any payload;
    };

    struct EventControl {
        const void* identity = nullptr;  // what tells handlers apart when one is removed
        std::function<void(const Message&)> handle;
    };

    // A handler that is registered twice runs twice; removing takes out the later one.
    void RegisterEventControl(Channel type, int id, EventControl ctrl);
    void RemoveEventControl(Channel type, int id, const void* identity);

    // Queues the message for this component's next update, or for the one after when that update sends too many.
    void SendMessage(Channel type, Message value);
    void SendMessageImmediately(Channel type, const Message& value) const;

    static tf::Event<>& OnLanguageSwitch();
    void LanguageSwitch() const { OnLanguageSwitch()(); }

private:
    struct Queue {
        Channel channel;
        std::deque<Message> messages;
    };

    // How many of the messages sent during a drain it delivers; the rest wait for the next frame.
    static constexpr size_t kMostSentDuringDrain = 1000;

    void OnUpdate() override;

    std::vector<Queue> _messagesTable;  // in the order the channels were first used
    std::map<std::pair<Channel, int>, std::vector<EventControl>> _eventsCtrlTable;
};
