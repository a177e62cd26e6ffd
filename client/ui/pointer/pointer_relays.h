// Components that send pointer events on to other nodes, mainly for tutorials.
#pragma once

#include <functional>

#include "platform/ui/input/pointer_event.h"

// On a mask that covers the screen: passes presses and clicks inside its hole on to what lies beneath.
class EventDispatch final : public tf::Component, public tf::PressHandler, public tf::ClickHandler {
public:
    // The rects of the active nodes below this one are the hole. They must have centred pivots, and their sizes count
    // as screen pixels.
    tf::Handle<tf::Node> stencilNode;

    bool checkPosInStencilNode(tf::Vec2 checkPos) const;

    void OnPointerDown(const tf::PointerEvent& eventData) override;
    void OnPointerUp(const tf::PointerEvent& eventData) override;
    void OnPointerClick(const tf::PointerEvent& eventData) override;

    void Fields(tf::FieldList& fields) override;

private:
    template <class T>
    void PassEvent(const tf::PointerEvent& data, void (T::*function)(const tf::PointerEvent&));

    bool passing_ = false;
};

// Stands in for `targetNode`, which gets every event but the click.
class DummyPointerEvent final : public tf::Component,
                                public tf::PressHandler,
                                public tf::HoverHandler,
                                public tf::ClickHandler {
public:
    tf::Handle<tf::Node> targetNode;
    std::function<void()> onClick;

    void OnPointerDown(const tf::PointerEvent& eventData) override;
    void OnPointerUp(const tf::PointerEvent& eventData) override;
    void OnPointerEnter(const tf::PointerEvent& eventData) override;
    void OnPointerExit(const tf::PointerEvent& eventData) override;
    void OnPointerClick(const tf::PointerEvent& eventData) override;
    // Clicks the target.
    void ExecuteClick();

    void Fields(tf::FieldList& fields) override;

private:
    template <class T>
    void Forward(const tf::PointerEvent& data, void (T::*function)(const tf::PointerEvent&));

    bool forwarding_ = false;
};
