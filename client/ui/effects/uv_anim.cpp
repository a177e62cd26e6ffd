#include "client/ui/effects/uv_anim.h"

#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/fields.h"
#include "platform/scene/world.h"

void UVAnim::Fields(tf::FieldList& fields) {
    fields("xspeed", xspeed)("yspeed", yspeed);
}

void UVAnim::OnStart() {
    meshRenderer_ = tf::Handle<tf::Renderer>::Lasting(node().Get<tf::Renderer>());
}

void UVAnim::OnUpdate() {
    if (!meshRenderer_) return;
    offset_ += tf::Time().fixedDelta * tf::Vec2(xspeed, yspeed);
    meshRenderer_->OwnMaterial()->textureOffset = offset_;
}
