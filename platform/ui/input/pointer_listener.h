// Components that offer a node's pointer events to scripts and to the messages that a template wires.
#pragma once

#include "platform/base/event.h"
#include "platform/scene/event_list.h"
#include "platform/ui/input/pointer_event.h"

namespace tf {

// Hands each event on to two audiences through Raise. Its mere presence ends the bubbling of
// presses and clicks at this node, even when nobody listens, so handlers of those kinds further up
// don't hear them.
class PointerListener final : public Component, public PressHandler, public ClickHandler, public HoverHandler {
public:
    Event<const PointerEvent&> pressed;
    Event<const PointerEvent&> released;
    Event<const PointerEvent&> clicked;
    Event<const PointerEvent&> entered;
    Event<const PointerEvent&> exited;

    void OnPointerDown(const PointerEvent& event) override { Raise(onDown_, pressed, event); }
    void OnPointerUp(const PointerEvent& event) override { Raise(onUp_, released, event); }
    void OnPointerClick(const PointerEvent& event) override { Raise(onClick_, clicked, event); }
    void OnPointerEnter(const PointerEvent& event) override { Raise(onEnter_, entered, event); }
    void OnPointerExit(const PointerEvent& event) override { Raise(onExit_, exited, event); }

    void Fields(FieldList& fields) override {
        // Only the wired lists are fields; the public events start empty and are filled by code or
        // scripts.
        fields("onDown", onDown_)("onUp", onUp_)("onClick", onClick_)("onEnter", onEnter_)("onExit", onExit_);
    }

private:
    // The wired messages go first and get no event data; the listeners follow and receive the
    // event itself.
    static void Raise(const EventList& wired, const Event<const PointerEvent&>& listeners, const PointerEvent& event) {
        wired.Invoke();
        listeners(event);
    }

    EventList onDown_;
    EventList onUp_;
    EventList onClick_;
    EventList onEnter_;
    EventList onExit_;
};

// Apart from PointerListener, because it keeps drags from the scroll views above it.
class DragListener final : public Component, public DragHandler {
public:
    // A drag that starts on or under this node stops here while the component runs, whether or not
    // these have listeners.
    Event<const PointerEvent&> dragBegan;
    Event<const PointerEvent&> dragged;
    Event<const PointerEvent&> dragEnded;

    void OnBeginDrag(const PointerEvent& event) override { dragBegan(event); }
    void OnDrag(const PointerEvent& event) override { dragged(event); }
    void OnEndDrag(const PointerEvent& event) override { dragEnded(event); }
};

}  // namespace tf
