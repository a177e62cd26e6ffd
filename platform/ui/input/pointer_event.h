// What a finger or the mouse does to nodes, and the interfaces through which components hear of it.
//
// An event bubbles: it goes to the nearest node, from the one that was hit upwards, that has a running handler of its
// kind, and there to every such handler. Enter and exit go to all the nodes on the way.
#pragma once

#include <vector>

#include "platform/base/log.h"
#include "platform/scene/kinds.h"
#include "platform/scene/node.h"

namespace tf {

enum class PointerButton : int32_t { Left, Right, Middle };

// Something under the pointer. Hits rank by camera depth, then sorting order, then depth, the greater in front.
struct RayHit {
    Handle<Node> node;
    float cameraDepth = 0.0f;
    int sortingOrder = 0;
    float depth = 0.0f;
};

// Positions are pixels of the screen.
struct PointerEvent {
    int pointerId = 0;
    PointerButton button = PointerButton::Left;
    Vec2 position{0.0f};
    Vec2 delta{0.0f};  // since the frame before
    Vec2 pressPosition{0.0f};
    float wheel = 0.0f;  // notches away from the player
    bool dragging = false;
    RayHit hit;  // the front-most thing under the pointer now
};

class PressHandler {
public:
    virtual ~PressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    // Wherever the pointer is by then; also when another node takes the press over as a drag.
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class ClickHandler {
public:
    virtual ~ClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

class HoverHandler {
public:
    virtual ~HoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

class WheelHandler {
public:
    virtual ~WheelHandler() = default;
    virtual void OnWheel(const PointerEvent& event) = 0;
};

// Calls one member of the running handlers on this very node: SendPointerEvent(node, &ClickHandler::OnPointerClick, e).
template <class Handler>
void SendPointerEvent(Node* node, void (Handler::*member)(const PointerEvent&), const PointerEvent& event) {
    if (!node) return;
    std::vector<Handler*> handlers;
    for (Component& component : node->Components()) {
        Handler* handler = component.IsRunning() ? As<Handler>(component) : nullptr;
        if (handler) handlers.push_back(handler);
    }
    for (Handler* handler : handlers) Guarded("a pointer event", [&] { (handler->*member)(event); });
}

// The node to which an event of this kind bubbles from `node`, or null.
template <class Handler>
Node* FindPointerHandler(Node* node) {
    for (; node; node = node->Parent()) {
        for (Component& component : node->Components()) {
            if (component.IsRunning() && As<Handler>(component)) return node;
        }
    }
    return nullptr;
}

}  // namespace tf
