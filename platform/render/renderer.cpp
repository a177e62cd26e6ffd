/*
 * Enters sortables and renderers into the world's RenderSystem while they are enabled, and has it
 * work out their layers again when their layer or emptiness changes in between.
 */
#include "platform/render/renderer.h"

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/render_system.h"

namespace tf {

Sortable::Sortable() {
    // Counts up over all sortables, so the one made later has the higher number.
    static uint64_t made = 0;
    serial_ = made++;
}

void Sortable::Fields(FieldList& fields) {
    fields("sortingOrder", sortingOrder);
}

void SortingGroup::OnEnable() {
    Use<RenderSystem>().Add(*this);
}

void SortingGroup::OnDisable() {
    Use<RenderSystem>().Remove(*this);
}

const std::shared_ptr<Material>& Renderer::OwnMaterial() {
    // The weak pointer remembers the copy made here. Assigning another material makes the two
    // differ, so the next call copies that one.
    if (!material || material != ownMaterial_.lock()) {
        ownMaterial_ = material = material ? material->Copy() : std::make_shared<Material>();
    }
    return material;
}

Event<bool>& Renderer::VisibilityChanged() {
    // Registers on the first request alone. If it is not running yet, RenderSystem::Add reads
    // `watched_` when it is enabled.
    if (!std::exchange(watched_, true) && IsRunning()) Use<RenderSystem>().Watch(*this);
    return visibilityChanged_;
}

bool Renderer::IsDrawnBy(const Camera* camera) const {
    return camera && camera->SeesLayer(node().Layer());
}

void Renderer::Fields(FieldList& fields) {
    Sortable::Fields(fields);
    fields("material", material);
}

void Renderer::OnEnable() {
    Use<RenderSystem>().Add(*this);
}

void Renderer::OnLayerChanged() {
    if (IsRunning()) Use<RenderSystem>().Relayer(*this);
}

void Renderer::EmptinessChanged() {
    if (IsRunning()) Use<RenderSystem>().Relayer(*this);
}

void Renderer::OnDisable() {
    Use<RenderSystem>().Remove(*this);
    // UpdateVisibility no longer visits it once it is removed, so listeners must hear of the end
    // here.
    SetVisible(false);
}

void Renderer::SetVisible(bool visible) {
    if (std::exchange(visible_, visible) != visible) visibilityChanged_(visible);
}

}  // namespace tf
