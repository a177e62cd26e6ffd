// Knows the world's running cameras and renderers, and turns them into a frame's draw list.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/render/draw_order.h"
#include "platform/scene/world.h"

namespace tf {

class Shader;

class RenderSystem : public System {
public:
    // In the order they were enabled.
    std::span<Camera* const> Cameras() const { return cameras_; }

    // Replaces the list's content with the world as it stands.
    void Collect(DrawList& list);

    // Raised in each frame's drawing phase, for a display to draw.
    Event<> frameSettled;
    // Raised at the end of Collect, to draw over everything, in screen pixels.
    Event<DrawList&> drawingOverlay;
    // The display takes these.
    std::vector<std::shared_ptr<Shader>> shadersToWarmUp;

    void Run(Phase phase) override;

private:
    friend class Camera;
    friend class Renderer;
    friend class SortingGroup;

    void Add(Camera& camera) { cameras_.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(cameras_, &camera); }
    void Add(SortingGroup& group) { order_.AddGroup(group); }
    void Remove(SortingGroup& group) { order_.RemoveGroup(group); }
    void Add(Renderer& renderer);
    void Remove(Renderer& renderer);
    bool Lists(const Renderer& renderer) const;
    void Relayer(const Renderer& renderer);
    static uint32_t LayersOf(const Renderer& renderer);
    // From now on, and whenever it is enabled, its visibility is kept up to date.
    void Watch(Renderer& renderer);

    void DrawRenderers(DrawList& list, std::span<Renderer* const> renderers, std::span<const uint32_t> layers = {});
    void UpdateVisibility();

    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    // For each of renderers_, the layers of the cameras that may draw it: all for those that may not say, none for
    // those that are empty, and else its node's, whose cameras draw it.
    std::vector<uint32_t> layers_;
    // The few of renderers_ that may draw in the overlay, and those whose visibility is watched.
    std::vector<Renderer*> overlaid_;
    std::vector<Renderer*> watched_;
    DrawOrder order_;
};

// Makes the components of this folder known to templates and scripts.
void RegisterRenderComponents();

}  // namespace tf
