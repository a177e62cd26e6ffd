/*
 * Pointer events set a hover flag and a press flag, and the late update turns them into the
 * graphic's tint, while a left click goes to Click, which tests for itself whether the button may
 * act.
 */
#include "platform/ui/widgets/button.h"

#include "platform/ui/canvas_group.h"

namespace tf {

void Button::Fields(FieldList& fields) {
    fields("interactable", interactable)("targetGraphic", targetGraphic)("colors", colors)("onClick", onClick_);
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(node());
}

void Button::Click() {
    if (!IsRunning() || !IsInteractable()) return;
    onClick_.Invoke();
    clicked();
}

void Button::OnPointerClick(const PointerEvent& event) {
    if (event.button == PointerButton::Left) Click();
}

void Button::OnCreate() {
    if (!targetGraphic) targetGraphic = node().Get<Graphic>();
}

void Button::OnDisable() {
    held_ = false;
    hovered_ = false;
    if (targetGraphic) targetGraphic->tint = Color{};
}

void Button::OnLateUpdate() {
    if (!targetGraphic) return;
    // Hover is tested first: dragging off a held button shows normal, and coming back before the
    // release shows pressed again.
    const Color enabled = !hovered_ ? colors.normal : held_ ? colors.pressed : colors.highlighted;
    const float gain = colors.multiplier;
    // The alpha factor stays 1, so the multiplier changes brightness and not opacity.
    targetGraphic->tint = (IsInteractable() ? enabled : colors.disabled) * Color{gain, gain, gain, 1.0f};
}

}  // namespace tf
