// Messages that a scene wires from one component to others.
#pragma once

#include <string>
#include <vector>

#include "platform/scene/fields.h"

namespace tf {

// Authored as [{"target": "../door", "method": "Open", "argument": "slowly"}, ...].
class EventList {
public:
    struct Call {
        Handle<Node> target;
        std::string method;
        std::string argument;

        void Fields(FieldList& fields) { fields("target", target)("method", method)("argument", argument); }
    };

    // Sends each message to the components of its target (see Component::OnMessage).
    void Invoke() const;

    std::vector<Call> calls;
};

template <>
struct FieldCodec<EventList> {
    static void Read(const Json& json, EventList& list, Node& owner);
    static void Copy(const EventList& from, EventList& to, const Copies& copies);
};

// Sends a message to the node of the world that has this name or path; warns when nothing takes it.
void SendMessageTo(std::string_view path, std::string_view method, const std::string& argument);

}  // namespace tf
