/*
 * Turns pointer events into a tint and a click. The handlers keep two flags, pointer down and
 * pointer inside, which on an active object together make a press. From them UpdateSelectionState
 * derives the state, TranslateSelectionState picks its colour, and StartColorTween sets or fades
 * it through the SetColor and GetColor of the subclass.
 */
#include "client/town/map/object_clickable.h"

#include <utility>

#include "platform/base/event.h"
#include "platform/ui/input/event_system.h"

void ObjectClickable::ColorBlock::Fields(tf::FieldList& fields) {
    fields("normalColor", normalColor)("pressedColor", pressedColor)("disabledColor", disabledColor);
    fields("colorMultiplier", colorMultiplier)("fadeDuration", fadeDuration);
}

void ObjectClickable::Fields(tf::FieldList& fields) {
    fields("isInteractable", isInteractable_)("colors", colors);
}

void ObjectClickable::SetActive(bool active) {
    // Set first, because the calls below read it; when it is off, TranslateSelectionState returns
    // early and the tint stays.
    isActive_ = active;
    if (isInteractable_) UpdateSelectionState();
    InternalEvaluateAndTransitionToSelectionState(true);
}

void ObjectClickable::SetInteractable(bool interactable) {
    isInteractable_ = interactable;
    // Reads the flag just set, and so gives up the selection only when the object has been turned
    // off.
    DeselectUnlessInteractable();
    if (interactable) UpdateSelectionState();
    InternalEvaluateAndTransitionToSelectionState(false);
}

void ObjectClickable::ClearEventStateIfPressed(bool ignoreClick) {
    if (IsPressed()) {
        DeselectUnlessInteractable();
        // The pointer may still be inside, so only a new pointer down can make the next press.
        isPointerDown_ = false;
        FadeToCurrentState();
    }
    // Passing false also withdraws a swallow that was asked for earlier.
    ignoreClickOnce_ = ignoreClick;
}

void ObjectClickable::ClearEventState() {
    isPointerDown_ = false;
    isPointerInside_ = false;
    // Goes past TranslateSelectionState, which would refuse an object that is no longer active, as
    // it may be when OnDisable calls this. The colour is the default one, not `normalColor`.
    StartColorTween({}, true);
}

void ObjectClickable::OnPointerClick(const tf::PointerEvent& event) {
    // The order matters: a click that is not accepted, such as one with the right button, does not
    // use up the swallow.
    if (Accepts(event) && !std::exchange(ignoreClickOnce_, false)) tf::CallCopy(onClick_);
}

void ObjectClickable::OnPointerDown(const tf::PointerEvent& event) {
    if (!Accepts(event)) return;
    if (tf::EventSystem* events = tf::EventSystem::Current()) events->selected = node();
    isPointerDown_ = true;
    FadeToCurrentState();
}

void ObjectClickable::OnPointerUp(const tf::PointerEvent& event) {
    // Tests only the button and not Accepts, so an object switched off during a press still lets
    // go of it.
    if (event.button != tf::PointerButton::Left) return;
    isPointerDown_ = false;
    FadeToCurrentState();
}

void ObjectClickable::OnPointerExit(const tf::PointerEvent&) {
    // The down flag stays, so a pointer that comes back with the button held shows the press
    // again.
    isPointerInside_ = false;
    FadeToCurrentState();
}

void ObjectClickable::OnPointerEnter(const tf::PointerEvent&) {
    isPointerInside_ = true;
    FadeToCurrentState();
}

bool ObjectClickable::Accepts(const tf::PointerEvent& event) const {
    return event.button == tf::PointerButton::Left && IsActive() && isInteractable_;
}

void ObjectClickable::DeselectUnlessInteractable() {
    tf::EventSystem* events = tf::EventSystem::Current();
    // A selection that belongs to another node is left alone.
    if (!isInteractable_ && events && events->selected.Get() == &node()) events->selected = nullptr;
}

void ObjectClickable::FadeToCurrentState() {
    UpdateSelectionState();
    InternalEvaluateAndTransitionToSelectionState(false);
}

void ObjectClickable::UpdateSelectionState() {
    selectionState_ = IsPressed() ? ObjectSelectionState::Pressed : ObjectSelectionState::Normal;
}

void ObjectClickable::InternalEvaluateAndTransitionToSelectionState(bool instant) {
    // Disabled is put in only here and never stored, so the state beneath it is kept for when the
    // object is interactable again.
    TranslateSelectionState(isInteractable_ ? selectionState_ : ObjectSelectionState::Disabled, instant);
}

void ObjectClickable::TranslateSelectionState(ObjectSelectionState state, bool instant) {
    if (!IsActive()) return;
    tf::Color tint = colors.normalColor;
    if (state == ObjectSelectionState::Pressed) tint = colors.pressedColor;
    if (state == ObjectSelectionState::Disabled) tint = colors.disabledColor;
    const float factor = colors.colorMultiplier;
    // The multiplier scales alpha as well: at 0.5, an alpha of 128/255 becomes about 0.25.
    StartColorTween(tint * tf::Color{factor, factor, factor, factor}, instant);
}

void ObjectClickable::StartColorTween(tf::Color targetColor, bool instant) {
    if (!IsEnable()) return;
    // The old fade must end before the colour is read, or both would write to it. Starting from
    // the present colour lets an interrupted fade turn back without a jump.
    colorTween_.Kill();
    const tf::Color start = GetColor();
    if (start == targetColor) return;
    if (instant || !IsActive() || colors.fadeDuration <= 0.0f) return SetColor(targetColor);

    const auto step = [this, start, targetColor](float t) {
        // The renderer may be disabled or gone before the fade is over.
        if (!IsEnable()) return colorTween_.Kill();
        // The last step sets the exact target, free of rounding, so that the equality test above
        // can recognise it next time.
        SetColor(t < 1.0f ? tf::Lerp(start, targetColor, t) : targetColor);
    };
    colorTween_ = tf::Tweens(this).Value(0.0f, 1.0f, colors.fadeDuration, step).SetEase(tf::Ease::Linear).Unscaled();
}
