/*
 * Forwards the renderer's visibility changes, inverted, and looks the target up each time, so a
 * null or unfitting one is skipped.
 */
#include "client/town/map/culling_object.h"

#include "platform/render/renderer.h"
#include "platform/scene/node.h"

void CullingObject::OnStart() {
    tf::Renderer* renderer = node().Get<tf::Renderer>();
    if (!renderer) return;
    renderer->VisibilityChanged().Add(this, [this](bool visible) {
        if (auto* target = dynamic_cast<ICullingObject*>(cullingTarget.Get())) target->OnCulling(!visible);
    });
}
