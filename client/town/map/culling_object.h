// Tells its target when the renderer of its node has left or entered the cameras' view.
#pragma once

#include "platform/scene/component.h"

class ICullingObject {
public:
    virtual ~ICullingObject() = default;
    virtual void OnCulling(bool isCulling) = 0;
};

class CullingObject final : public tf::Component {
public:
    // A component that is an ICullingObject.
    tf::Handle<tf::Component> cullingTarget;

private:
    // Not at creation: a skeleton may not have added its renderer by then.
    void OnStart() override;
};
