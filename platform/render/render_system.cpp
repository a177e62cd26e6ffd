#include "platform/render/render_system.h"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>

#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/text_mesh.h"
#include "platform/scene/component_types.h"
#include "platform/scene/node.h"
#include "platform/scene/prefetch.h"

namespace tf {
namespace {

// How far from z = 0 the overlay reaches, in pixels: enough for anything turned about x or y.
constexpr float kOverlayDepth = 1e5f;

// In the loop over the sorted renderers, at `i`: what a renderer staged, three steps ahead, and for those less far
// ahead that staged nothing, the renderer and its node, as FetchAhead asks for them.
[[gnu::always_inline]] inline void FetchAhead(std::span<Renderer* const> sorted,
                                              std::span<const SpriteRenderer::Staged* const> staged, size_t i) {
    if (i + 3 * kFetchAhead < sorted.size()) Prefetch<sizeof(SpriteRenderer::Staged)>(staged[i + 3 * kFetchAhead]);
    if (i + 2 * kFetchAhead < sorted.size() && !staged[i + 2 * kFetchAhead]->sprite) {
        Prefetch<sizeof(SpriteRenderer)>(sorted[i + 2 * kFetchAhead]);
    }
    if (i + kFetchAhead >= sorted.size() || staged[i + kFetchAhead]->sprite) return;
    if (const Renderer* ahead = sorted[i + kFetchAhead]) Prefetch<sizeof(Node)>(&ahead->node());
}

}  // namespace

void RenderSystem::Collect(DrawList& list) {
    list.Clear();
    std::vector<Camera*> cameras = cameras_;
    std::ranges::stable_sort(cameras, {}, &Camera::depth);
    for (const Camera* camera : cameras) {
        list.BeginPass(camera->WorldToClip(), camera->background, camera);
        DrawRenderers(list, renderers_, layers_);
    }
    list.BeginPass(glm::orthoLH_NO(0.0f, Screen::Size().x, 0.0f, Screen::Size().y, -kOverlayDepth, kOverlayDepth));
    DrawRenderers(list, overlaid_);
    drawingOverlay(list);
}

void RenderSystem::Run(Phase phase) {
    if (phase != Phase::Draw) return;
    UpdateVisibility();
    frameSettled();
}

void RenderSystem::Add(Renderer& renderer) {
    renderer.slot_ = renderers_.size();
    renderers_.push_back(&renderer);
    layers_.push_back(LayersOf(renderer));
    if (renderer.MayDrawInOverlay()) overlaid_.push_back(&renderer);
    if (renderer.watched_) watched_.push_back(&renderer);
}

void RenderSystem::Remove(Renderer& renderer) {
    // It is not listed when an override of OnEnable threw before it got here.
    if (!Lists(renderer)) return;
    renderers_[renderer.slot_] = renderers_.back();
    layers_[renderer.slot_] = layers_.back();
    renderers_.back()->slot_ = renderer.slot_;
    renderers_.pop_back();
    layers_.pop_back();
    std::erase(overlaid_, &renderer);
    std::erase(watched_, &renderer);
}

bool RenderSystem::Lists(const Renderer& renderer) const {
    return renderer.slot_ < renderers_.size() && renderers_[renderer.slot_] == &renderer;
}

void RenderSystem::Relayer(const Renderer& renderer) {
    if (Lists(renderer)) layers_[renderer.slot_] = LayersOf(renderer);
}

uint32_t RenderSystem::LayersOf(const Renderer& renderer) {
    if (renderer.IsEmpty()) return 0;
    return renderer.IsDrawnOnlyOnItsLayer() ? 1u << renderer.node().Layer() : ~0u;
}

void RenderSystem::Watch(Renderer& renderer) {
    if (Lists(renderer)) watched_.push_back(&renderer);
}

void RenderSystem::DrawRenderers(DrawList& list, std::span<Renderer* const> renderers,
                                 std::span<const uint32_t> layers) {
    // The order does not depend on the order of `renderers`.
    const std::span<Renderer* const> sorted = order_.Sort(renderers, list.CurrentCamera(), layers);
    const std::span<const SpriteRenderer::Staged* const> staged = order_.Staged();
    if (staged.empty()) {
        for (size_t i = 0; i < sorted.size(); ++i) {
            // Sorting scatters the renderers over memory. Most are sprites.
            FetchAhead<sizeof(SpriteRenderer)>(sorted, i);
            Renderer* renderer = sorted[i];
            Guarded("drawing", [&] { renderer->Draw(list); });
        }
        return;
    }
    for (size_t i = 0; i < sorted.size(); ++i) {
        FetchAhead(sorted, staged, i);
        if (staged[i]->sprite) {
            SpriteRenderer::Draw(list, *staged[i]);
        } else {
            Renderer* renderer = sorted[i];
            Guarded("drawing", [&] { renderer->Draw(list); });
        }
    }
}

void RenderSystem::UpdateVisibility() {
    // Listeners may enable and disable renderers. They hear of them in the order of the list of all.
    std::vector<Renderer*> watched;
    std::ranges::copy_if(watched_, std::back_inserter(watched),
                         [](const Renderer* renderer) { return !renderer->visibilityChanged_.Empty(); });
    std::ranges::sort(watched, {}, &Renderer::slot_);
    for (Renderer* renderer : watched) {
        const auto sees = [&](const Camera* camera) {
            return renderer->IsDrawnBy(camera) &&
                   camera->Sees(renderer->LocalBounds(), renderer->node().LocalToWorld());
        };
        renderer->SetVisible(renderer->IsRunning() && std::ranges::any_of(cameras_, sees));
    }
}

void RegisterRenderComponents() {
    RegisterComponent<Camera>("Camera");
    RegisterComponent<Renderer>("Renderer");
    RegisterComponent<SortingGroup>("SortingGroup");
    RegisterComponent<SpriteRenderer>("SpriteRenderer");
    RegisterComponent<TextMesh>("TextMesh");
}

}  // namespace tf
