// Scrolls the texture of its node's renderer.
#pragma once

#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {
class Renderer;
}

class UVAnim final : public tf::Component {
public:
    // Textures a second, where every frame counts as one fixed step however long it took.
    float xspeed = 0.0f;
    float yspeed = 0.0f;

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;
    void OnUpdate() override;

    tf::Vec2 offset_{0.0f};
    tf::Handle<tf::Renderer> meshRenderer_;
};
