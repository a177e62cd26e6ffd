/*
 * Relays pointer events in two ways. EventDispatch tests the pointer against its hole, casts a ray
 * at that point and sends the event to the first hit that may have it. DummyPointerEvent sends to
 * a fixed target and keeps real clicks for its own onClick. Both hold a flag while they send,
 * because the event can find its way back to them.
 */
#include "client/ui/pointer/pointer_relays.h"

#include "client/shell/log/log.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_rect.h"

namespace {

// Where the node is drawn: a canvas has a camera of its own, which need not follow the main one.
tf::Vec2 ScreenPositionOf(const tf::Node& node) {
    const tf::Camera* main = tf::Camera::Main();
    // Only a node outside every canvas goes through the main camera, and only if there is one; the
    // canvas conversion covers the rest.
    if (!main || tf::Canvas::RootOf(node)) return tf::Canvas::WorldToScreen(node, node.Position());
    return tf::Vec2(main->WorldToScreenPoint(node.Position()));
}

}  // namespace

void EventDispatch::Fields(tf::FieldList& fields) {
    fields("stencilNode", stencilNode);
}

bool EventDispatch::checkPosInStencilNode(tf::Vec2 checkPos) const {
    if (!stencilNode) return false;
    return std::ranges::any_of(stencilNode->GetAllInChildren<tf::UiRect>(), [&](const tf::UiRect* hole) {
        if (&hole->node() == stencilNode || !hole->node().IsActiveInWorld()) return false;
        const tf::Vec2 distance = glm::abs(checkPos - ScreenPositionOf(hole->node()));
        // Half the size on either side of the centre: a hole of 200 by 100 at (500, 300) takes in
        // (590, 340), with distances of 90 and 40. The edge itself, at x = 600, is outside.
        return distance.x < hole->SizeDelta().x / 2 && distance.y < hole->SizeDelta().y / 2;
    });
}

// The member pointer settles which handler interface receives the event. Press, release and click
// each cast a ray of their own, so they may reach different nodes if the pointer moves in between.
template <class T>
void EventDispatch::PassEvent(const tf::PointerEvent& data, void (T::*function)(const tf::PointerEvent&)) {
    if (!checkPosInStencilNode(data.position)) return;
    passing_ = true;
    for (const tf::RayHit& hit : tf::CastRay(data.position)) {
        // A mask that the event has been through would pass it on for ever.
        const EventDispatch* mask = hit.node->Get<EventDispatch>();
        // Leaves out the node that the event first hit, and masks that are still sending. With
        // mask A above mask B, A sends to B, whose ray finds A again; the flag keeps B from
        // sending it back.
        if (hit.node.Get() == data.hit.node.Get() || (mask && mask->passing_)) continue;
        tf::SendPointerEvent(hit.node.Get(), function, data);
        // The search ends at the first candidate, whether or not it handles the event.
        break;
    }
    passing_ = false;
}

void EventDispatch::OnPointerDown(const tf::PointerEvent& eventData) {
    PassEvent(eventData, &tf::PressHandler::OnPointerDown);
}

void EventDispatch::OnPointerUp(const tf::PointerEvent& eventData) {
    PassEvent(eventData, &tf::PressHandler::OnPointerUp);
}

void EventDispatch::OnPointerClick(const tf::PointerEvent& eventData) {
    PassEvent(eventData, &tf::ClickHandler::OnPointerClick);
}

void DummyPointerEvent::Fields(tf::FieldList& fields) {
    fields("targetNode", targetNode);
}

template <class T>
void DummyPointerEvent::Forward(const tf::PointerEvent& data, void (T::*function)(const tf::PointerEvent&)) {
    // The target may lead back here.
    if (std::exchange(forwarding_, true)) return;
    // An event that comes back during this call is dropped, not queued. The flag is shared by all
    // event kinds, so a hover sent from within a press is dropped as well.
    tf::SendPointerEvent(targetNode.Get(), function, data);
    forwarding_ = false;
}

void DummyPointerEvent::OnPointerDown(const tf::PointerEvent& eventData) {
    Forward(eventData, &tf::PressHandler::OnPointerDown);
}

void DummyPointerEvent::OnPointerUp(const tf::PointerEvent& eventData) {
    Forward(eventData, &tf::PressHandler::OnPointerUp);
}

void DummyPointerEvent::OnPointerEnter(const tf::PointerEvent& eventData) {
    Forward(eventData, &tf::HoverHandler::OnPointerEnter);
}

void DummyPointerEvent::OnPointerExit(const tf::PointerEvent& eventData) {
    Forward(eventData, &tf::HoverHandler::OnPointerExit);
}

void DummyPointerEvent::OnPointerClick(const tf::PointerEvent& eventData) {
    // Other buttons are ignored, and nothing is sent to the target.
    if (eventData.button == tf::PointerButton::Left) tf::CallCopy(onClick);
}

void DummyPointerEvent::ExecuteClick() {
    if (!targetNode) return Log::LogError("dummy click event found no target");
    // The target gets a default event, with no real pointer behind its position or hit.
    Forward({}, &tf::ClickHandler::OnPointerClick);
}
