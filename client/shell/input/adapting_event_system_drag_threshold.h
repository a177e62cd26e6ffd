// Makes the distance at which a press becomes a drag the same length on screens of any density.
#pragma once

#include "platform/ui/input/event_system.h"

class AdaptingEventSystemDragThreshold final : public tf::Component {
public:
    tf::Handle<tf::EventSystem> eventSystem;
    int referenceDPI = 100;
    float referencePixelDrag = 8.0f;
    bool runOnAwake = true;

    void UpdatePixelDrag(float screenDpi);
    // Takes the scene's event system, unless one is set.
    void Reset();

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
};
