/*
 * Scales the event system's drag threshold in proportion to screen density, on creation if
 * runOnAwake is set, or whenever UpdatePixelDrag is called.
 */
#include "client/shell/input/adapting_event_system_drag_threshold.h"

#include "platform/host/screen.h"

void AdaptingEventSystemDragThreshold::UpdatePixelDrag(float screenDpi) {
    Reset();
    if (!eventSystem || referenceDPI == 0) return;
    // Always starts from the reference value, so repeated calls don't add up: 8 * 320 / 100 =
    // 25.6, stored as 26.
    const float pixels = referencePixelDrag * screenDpi / static_cast<float>(referenceDPI);
    eventSystem->dragThreshold = static_cast<int>(std::lrint(pixels));
}

void AdaptingEventSystemDragThreshold::Reset() {
    if (eventSystem) return;
    if (const tf::Node* holder = tf::Node::FindInWorld("EventSystem")) eventSystem = holder->Get<tf::EventSystem>();
}

void AdaptingEventSystemDragThreshold::Fields(tf::FieldList& fields) {
    fields("eventSystem", eventSystem)("referenceDPI", referenceDPI)("referencePixelDrag", referencePixelDrag);
    fields("runOnAwake", runOnAwake);
}

void AdaptingEventSystemDragThreshold::OnCreate() {
    if (runOnAwake) UpdatePixelDrag(tf::Screen::Dpi());
}
