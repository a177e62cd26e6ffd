/*
 * Turns each frame's touches and mouse state into calls on the handlers of nodes. In the input
 * phase the first running EventSystem ends the presses of fingers that are gone, then handles the
 * current touches, and last the mouse if its button is up. A touch goes through MovePointer first,
 * because Press, Drag and Release rely on the fresh position and hit. What must last between
 * frames sits in pointers_ by finger id, and the nodes chosen at the press get its later events
 * wherever the pointer goes.
 */
#include "platform/ui/input/event_system.h"

#include <algorithm>

#include "platform/host/device.h"
#include "platform/host/input.h"
#include "platform/scene/world.h"
#include "platform/ui/input/ray_caster.h"

namespace tf {
namespace {

// The mouse is the first finger while its button is held.
constexpr int kMouseId = 0;
constexpr float kNotchesPerWheelUnit = 10.0f;

bool Holds(const std::vector<Handle<Node>>& nodes, const Node* node) {
    return std::ranges::find(nodes, node, &Handle<Node>::Get) != nodes.end();
}

}  // namespace

class EventSystems final : public System {
public:
    void Run(Phase phase) override {
        // The others wait in the order they were enabled; when the first is disabled, the next
        // takes over with its own pointers_.
        if (phase == Phase::Input && !running.empty()) running.front()->ProcessInput();
    }

    std::vector<EventSystem*> running;
};

EventSystem* EventSystem::Current() {
    const std::vector<EventSystem*>& running = Use<EventSystems>().running;
    return running.empty() ? nullptr : running.front();
}

bool EventSystem::IsPointerOverObject() const {
    return std::ranges::any_of(pointers_, [this](const auto& entry) { return IsPointerOverObject(entry.first); });
}

bool EventSystem::IsPointerOverObject(int fingerId) const {
    const auto entry = pointers_.find(fingerId);
    // The hit dates from the last ProcessInput. A finger that ends over a node still counts in
    // that frame and is cleared in the next.
    return entry != pointers_.end() && entry->second.event.hit.node;
}

void EventSystem::OnEnable() {
    Use<EventSystems>().running.push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Use<EventSystems>().running, this);
}

void EventSystem::ProcessInput() {
    const std::span<const Touch> touches = Input::Touches();
    const auto isTouching = [&](int id) { return std::ranges::find(touches, id, &Touch::fingerId) != touches.end(); };
    const bool hasMouse = !Device::IsMobile();

    for (auto& [id, pointer] : pointers_) {
        if (isTouching(id)) continue;
        // A press is still open here only when its end came while this system was not running.
        Release(pointer, false);
        // A mouse whose button is up still hovers, so its hit stays for MovePointer below to
        // update. A finger that is gone is over nothing.
        if (id == kMouseId && hasMouse) continue;
        pointer.event.hit = {};
        Hover(pointer, nullptr);
    }
    for (const Touch& touch : touches) ProcessTouch(touch);
    if (!hasMouse || isTouching(kMouseId)) return;

    // A copy, so the wheel value goes out with this event alone and never stays in the stored
    // pointer.
    PointerEvent event = MovePointer(kMouseId, Input::MousePosition()).event;
    event.wheel = Input::Wheel() * kNotchesPerWheelUnit;
    if (event.wheel != 0.0f) {
        SendPointerEvent(FindPointerHandler<WheelHandler>(event.hit.node), &WheelHandler::OnWheel, event);
    }
}

void EventSystem::ProcessTouch(const Touch& touch) {
    Pointer& pointer = MovePointer(touch.fingerId, touch.position);
    if (touch.phase == TouchPhase::Began) {
        // Ends a press left open under the same id, without a click, so that each OnPointerDown is
        // paired with an OnPointerUp before the next.
        Release(pointer, false);
        Press(pointer);
    } else if (touch.IsDown()) {
        Drag(pointer);
    } else {
        Release(pointer, touch.phase == TouchPhase::Ended);
    }
}

EventSystem::Pointer& EventSystem::MovePointer(int id, Vec2 position) {
    Pointer& pointer = pointers_[id];
    PointerEvent& event = pointer.event;
    event.pointerId = id;
    event.delta = position - event.position;
    event.position = position;
    const std::vector<RayHit> hits = CastRay(position);
    event.hit = hits.empty() ? RayHit{} : hits.front();
    Hover(pointer, event.hit.node);
    return pointer;
}

void EventSystem::Press(Pointer& pointer) {
    PointerEvent& event = pointer.event;
    // A finger can land far from where this id was last seen, so the delta from MovePointer means
    // nothing here.
    event.delta = Vec2(0.0f);
    event.pressPosition = event.position;
    Node* hit = event.hit.node;
    // Cleared before the handlers hear of the press, so one that selects its own node in
    // OnPointerDown keeps the selection.
    if (selected && !(hit && hit->IsUnder(*selected))) selected = nullptr;

    // Each kind is searched for by itself, so one press can have several targets: on a button in a
    // list, the button for the click and the list for the drag.
    pointer.clickable = FindPointerHandler<ClickHandler>(hit);
    pointer.draggable = FindPointerHandler<DragHandler>(hit);
    pointer.pressed = FindPointerHandler<PressHandler>(hit);
    SendPointerEvent(pointer.pressed.Get(), &PressHandler::OnPointerDown, event);
}

void EventSystem::Drag(Pointer& pointer) const {
    PointerEvent& event = pointer.event;
    Node* draggable = pointer.draggable;
    if (!draggable || event.delta == Vec2(0.0f)) return;
    if (!event.dragging) {
        // Measured from the press, not from the last frame. With a threshold of 10 and steps of 4
        // pixels, 4 and 8 are ignored and 12 begins the drag; the first OnDrag follows at once,
        // with a delta of 4.
        if (glm::distance(event.position, event.pressPosition) < static_cast<float>(dragThreshold)) return;
        event.dragging = true;
        SendPointerEvent(draggable, &DragHandler::OnBeginDrag, event);
        // A button in a list lets go when the list begins to scroll.
        if (pointer.clickable != draggable) pointer.clickable = nullptr;
        // Emptying the handle here keeps Release from sending a second OnPointerUp.
        if (pointer.pressed != draggable) {
            SendPointerEvent(std::exchange(pointer.pressed, nullptr).Get(), &PressHandler::OnPointerUp, event);
        }
    }
    SendPointerEvent(draggable, &DragHandler::OnDrag, event);
}

// Sends up, then click, then end of drag. The targets are emptied before any handler runs, so a
// second call sends nothing.
void EventSystem::Release(Pointer& pointer, bool mayClick) {
    PointerEvent& event = pointer.event;
    Node* clickable = std::exchange(pointer.clickable, nullptr);
    Node* draggable = std::exchange(pointer.draggable, nullptr);
    SendPointerEvent(std::exchange(pointer.pressed, nullptr).Get(), &PressHandler::OnPointerUp, event);
    // A click needs the same handler node at the press and under the pointer now. A node that
    // takes both clicks and drags can get one after a drag; event.dragging is still true then,
    // which tells the two apart.
    if (mayClick && clickable == FindPointerHandler<ClickHandler>(event.hit.node)) {
        SendPointerEvent(clickable, &ClickHandler::OnPointerClick, event);
    }
    if (event.dragging) SendPointerEvent(draggable, &DragHandler::OnEndDrag, event);
    event.dragging = false;
}

void EventSystem::Hover(Pointer& pointer, Node* target) {
    std::vector<Handle<Node>> hovered;
    for (Node* node = target; node; node = node->Parent()) hovered.emplace_back(node);
    // The new chain is stored before any handler runs, and both loops walk local copies. Moving
    // from one child to its sibling sends an exit to the first and an enter to the second, but
    // nothing to their parent, which is in both chains.
    const std::vector<Handle<Node>> before = std::exchange(pointer.hovered, hovered);
    for (Node* node : before) {
        if (!Holds(hovered, node)) SendPointerEvent(node, &HoverHandler::OnPointerExit, pointer.event);
    }
    for (Node* node : hovered) {
        if (!Holds(before, node)) SendPointerEvent(node, &HoverHandler::OnPointerEnter, pointer.event);
    }
}

}  // namespace tf
