// Turns touches and the mouse into pointer events, at the start of each frame. Without one running there are none.
#pragma once

#include <map>
#include <vector>

#include "platform/scene/fields.h"
#include "platform/ui/input/pointer_event.h"

namespace tf {

struct Touch;

class EventSystem final : public Component {
public:
    // The one that has run longest, or null.
    static EventSystem* Current();

    // How many pixels a pointer moves before its press becomes a drag.
    int dragThreshold = 10;
    // The node that has the keyboard. A press anywhere else clears it.
    Handle<Node> selected;

    // Whether any pointer, or this finger, was over something that takes the pointer when this frame began.
    bool IsPointerOverObject() const;
    bool IsPointerOverObject(int fingerId) const;

    void Fields(FieldList& fields) override { fields("dragThreshold", dragThreshold); }

private:
    friend class EventSystems;

    struct Pointer {
        PointerEvent event;
        std::vector<Handle<Node>> hovered;  // the node that is hit, and those above it
        Handle<Node> pressed;
        Handle<Node> clickable;
        Handle<Node> draggable;
    };

    void OnEnable() override;
    void OnDisable() override;

    void ProcessInput();
    void ProcessTouch(const Touch& touch);
    Pointer& MovePointer(int id, Vec2 position);
    void Press(Pointer& pointer);
    void Drag(Pointer& pointer) const;
    static void Release(Pointer& pointer, bool mayClick);
    static void Hover(Pointer& pointer, Node* target);

    std::map<int, Pointer> pointers_;
};

}  // namespace tf
