// The base of everything that is drawn, and the groups that sort as one.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/base/event.h"
#include "platform/base/math.h"
#include "platform/scene/component.h"

namespace tf {

class Camera;
class DrawList;
class Material;

// Within a camera's picture, higher orders are drawn over lower. Among equals the nearer is on top, and then the one
// that was made later: in a template, the one further down the file.
class Sortable : public Component {
public:
    int sortingOrder = 0;

    void Fields(FieldList& fields) override;

protected:
    Sortable();

private:
    friend class DrawOrder;

    uint64_t serial_;
    // Where it came in the last order that it was sorted into, and which order that was (0 for none), so that the
    // next frame's order can be repaired rather than sorted anew.
    mutable uint32_t sortedAt_ = 0;
    mutable uint32_t sortedIn_ = 0;
    // The group that a draw order (`groupFoundBy_`, 0 for none) last found around it, and when, by the moments of
    // Node::Reshapes: it holds until the node is reshaped, so that it is not looked for in every frame.
    mutable void* groupAround_ = nullptr;
    mutable uint64_t groupFoundBy_ = 0;
    mutable uint64_t groupFoundAt_ = 0;
};

// Everything on and under its node takes this group's place in the order; their own orders count only among themselves.
class SortingGroup : public Sortable {
private:
    void OnEnable() override;
    void OnDisable() override;
};

// It is drawn while it runs. An override of OnEnable or OnDisable must call the one here.
class Renderer : public Sortable {
public:
    // Shared with others; null draws plainly.
    std::shared_ptr<Material> material;
    // Makes `material` a copy for this renderer alone, the first time.
    const std::shared_ptr<Material>& OwnMaterial();

    // Raised with true when LocalBounds come into some camera's view, and with false when they have left all of them or
    // the renderer stops. It works without a display too. Only renderers whose event has been asked for are watched.
    Event<bool>& VisibilityChanged();

    // Called for each camera that sees it, but only in frames that are drawn, so it must leave game state and the tree
    // alone.
    virtual void Draw(DrawList& list) = 0;
    // In the node's space. By default just the node's own point.
    virtual Rect LocalBounds() { return {}; }
    // A null camera stands for the overlay, which is drawn after all cameras, with screen pixels for world units.
    virtual bool IsDrawnBy(const Camera* camera) const;
    // Whether IsDrawnBy may ever answer true for the overlay. Asked once when the renderer is enabled, so that the
    // overlay need not look at every renderer.
    virtual bool MayDrawInOverlay() const { return false; }
    // Whether IsDrawnBy answers, for every camera, just whether it sees the node's layer, as Renderer's does, unless
    // IsEmpty. Asked once when the renderer is enabled, so that the cameras draw it or pass over it without asking.
    virtual bool IsDrawnOnlyOnItsLayer() const { return false; }
    // Whether IsDrawnBy answers false for every camera now, whatever it sees, so that the cameras pass over it without
    // looking at it. One that may answer true must call EmptinessChanged whenever the answer changes.
    virtual bool IsEmpty() const { return false; }

    void Fields(FieldList& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnLayerChanged() override;
    void EmptinessChanged();
    // For a SpriteRenderer, which the draw order stages.
    void SetStaged() { staged_ = true; }

private:
    friend class DrawOrder;
    friend class RenderSystem;

    void SetVisible(bool visible);

    Event<bool> visibilityChanged_;
    std::weak_ptr<Material> ownMaterial_;
    size_t slot_ = 0;
    bool visible_ = false;
    bool watched_ = false;
    bool staged_ = false;
};

}  // namespace tf
