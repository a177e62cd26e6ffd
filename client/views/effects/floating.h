// Bobs its node up and down about the place where it started.
#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"

class Floating final : public tf::Component {
public:
    float perRadian = 0.15f;  // for each frame, however long it took
    float radius = 0.03f;

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    float radian_ = 0.0f;
    tf::Vec3 oldPos_{0.0f};
};
