// The application's routine host: a component on the root node that runs timed routines for objects that are not
// components.
#pragma once

#include "platform/scene/component.h"

class GlobalRoutine final : public tf::Component {
public:
    // The one on the application's root node, which is GameApp::GlobalRoutine. Throws when there is none.
    static GlobalRoutine& Current();

private:
    void OnCreate() override;
};
