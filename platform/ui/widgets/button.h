// A node that can be clicked, and shows that it is pressed or disabled by tinting a graphic.
#pragma once

#include "platform/scene/event_list.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input/pointer_event.h"

namespace tf {

struct ButtonColors {
    Color normal;
    Color highlighted;
    Color pressed{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabled{0.6f, 0.6f, 0.6f, 0.7f};
    float multiplier = 1.0f;

    void Fields(FieldList& fields) {
        fields("normal", normal)("highlighted", highlighted)("pressed", pressed)("disabled", disabled);
        fields("multiplier", multiplier);
    }
};

// It is hit through the graphics on and under its node.
class Button : public Component, public PressHandler, public ClickHandler, public HoverHandler {
public:
    bool interactable = true;
    // The graphic on the same node unless set.
    Handle<Graphic> targetGraphic;
    ButtonColors colors;
    // Raised after the messages that a template wires to "onClick".
    Event<> clicked;

    // Also false under a canvas group that is not interactable.
    bool IsInteractable() const;
    // What a click does: nothing unless the button runs and is interactable.
    void Click();

    void OnPointerDown(const PointerEvent& event) override { held_ = event.button == PointerButton::Left; }
    void OnPointerUp(const PointerEvent&) override { held_ = false; }
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent&) override { hovered_ = true; }
    void OnPointerExit(const PointerEvent&) override { hovered_ = false; }

    void Fields(FieldList& fields) override;

private:
    void OnCreate() override;
    void OnDisable() override;
    void OnLateUpdate() override;

    EventList onClick_;
    bool held_ = false;
    bool hovered_ = false;
};

}  // namespace tf
