/*
 * Fits canvases to the screen and walks their node trees to draw graphics and to find those under
 * the pointer. In the layout phase Canvases sizes each outermost running canvas and then arranges
 * its tree. DrawTree and CastTree both go from parent to children and stop at a node with a canvas
 * of its own, which walks its own tree. Camera, plane distance and scale come from the outermost
 * canvas, which RootOf finds, also when an inner one asks.
 */
#include "platform/ui/canvas.h"

#include "platform/host/screen.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/scene/kinds.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/layout.h"

namespace tf {
namespace {

constexpr float kOverlayDepth = 1e30f;

class Canvases final : public System {
public:
    void Run(Phase phase) override {
        if (phase != Phase::Layout) return;
        for (Canvas* canvas : std::vector(running)) {
            if (Canvas::RootOf(canvas->node()) != canvas) continue;
            canvas->FitToScreen();
            ArrangeTree(canvas->node());
        }
    }

    std::vector<Canvas*> running;
};

// The components of one node that matter to its canvas, found in one pass.
struct Parts {
    explicit Parts(const Node& node) {
        for (Component& component : node.Components()) {
            if (!component.IsRunning()) continue;
            // A component is taken for one kind, so the first match ends the search. Where two
            // components share a kind, the later one counts.
            if (Take(component, graphic) || Take(component, group) || Take(component, clip)) continue;
            Take(component, cutout);
        }
    }

    template <class T>
    static bool Take(Component& component, T*& part) {
        T* match = As<T>(component);
        if (match) part = match;
        return match;
    }

    float Alpha() const { return group ? Clamp01(group->alpha) : 1.0f; }
    bool LetsPointerThrough() const { return group && !group->blocksRaycasts; }
    bool Clips(Vec3 worldPoint) const {
        return clip && !UiRect::Of(clip->node()).Area().Contains(Vec2(clip->node().ToLocal(worldPoint)));
    }

    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    RectClip* clip = nullptr;
    Cutout* cutout = nullptr;
};

// Does not ask whether the canvas runs, so a disabled inner canvas still keeps its tree out of the
// outer one's walks.
Canvas* CanvasOn(const Node& node) {
    for (Component& component : node.Components()) {
        if (Canvas* canvas = As<Canvas>(component)) return canvas;
    }
    return nullptr;
}

// A canvas further in looks after its own tree.
bool BelongsToParentsCanvas(const Node& node) {
    return node.IsActive() && !CanvasOn(node);
}

void CutHoles(Node& holes, DrawList& list) {
    for (Graphic* graphic : holes.GetAllInChildren<Graphic>()) {
        if (!graphic->IsRunning()) continue;
        const Mesh& shape = graphic->CurrentMesh();
        list.Hide(shape, graphic->node().LocalToWorld(), graphic->MainTexture());
    }
}

void DrawTree(Node& node, DrawList& list, float alpha, const Node* holes) {
    const Parts parts(node);
    alpha *= parts.Alpha();
    // Returns before a mask is pushed, so pushes and pops stay paired. Nested groups at 0.5 and
    // 0.5 arrive here as 0.25.
    if (alpha <= 0.0f) return;

    if (parts.cutout && parts.cutout->holes) {
        holes = parts.cutout->holes;
        CutHoles(*parts.cutout->holes, list);
    }
    // Before the mask, so a clip does not cut the graphic on its own node.
    if (parts.graphic) Guarded("drawing a graphic", [&] { parts.graphic->Draw(list, alpha); });
    if (parts.clip) {
        Mesh shape;
        shape.AddQuad(MakeQuad(UiRect::Of(node).Area()));
        list.PushMask(shape, node.LocalToWorld());
    }
    for (Node& child : node.Children()) {
        if (&child != holes && BelongsToParentsCanvas(child)) DrawTree(child, list, alpha, holes);
    }
    if (parts.clip) list.PopMask();
    if (parts.cutout) list.EndHiding();
}

// Appends in drawing order.
void CastTree(Node& node, Vec3 worldPoint, Vec2 screenPoint, const Node* holes, std::vector<Node*>& hits) {
    const Parts parts(node);
    if (parts.cutout) holes = parts.cutout->holes;
    // Leaves out the whole subtree, not just this node. Alpha is not asked, so a fully transparent
    // graphic still takes hits.
    if (parts.LetsPointerThrough() || parts.Clips(worldPoint)) return;
    if (Graphic* graphic = parts.graphic; graphic && graphic->raycastTarget) {
        // A node flattened to nothing has no inverse to bring the point into its space, so the
        // scale is tested first.
        const Vec3 scale = node.WorldScale();
        const bool inside =
            scale.x * scale.y != 0.0f && graphic->rect().Area().Contains(Vec2(node.ToLocal(worldPoint)));
        if (inside && graphic->IsRaycastLocationValid(screenPoint)) hits.push_back(&node);
    }
    for (Node& child : node.Children()) {
        if (&child != holes && BelongsToParentsCanvas(child)) CastTree(child, worldPoint, screenPoint, holes, hits);
    }
}

}  // namespace

Canvas* Canvas::RootOf(const Node& node) {
    Canvas* outer = node.Parent() ? RootOf(*node.Parent()) : nullptr;
    return outer ? outer : CanvasOn(node);
}

Vec3 Canvas::ScreenToWorld(const Node& node, Vec2 screenPoint) {
    const Canvas* root = RootOf(node);
    if (!root || !root->camera) return {screenPoint, 0.0f};
    return root->camera->ScreenToWorldPoint({screenPoint, root->planeDistance});
}

Vec2 Canvas::WorldToScreen(const Node& node, Vec3 worldPoint) {
    const Canvas* root = RootOf(node);
    return Vec2(root && root->camera ? root->camera->WorldToScreenPoint(worldPoint) : worldPoint);
}

float Canvas::ScaleFactor() const {
    const CanvasScaler* scaler = RootOf(node())->node().Get<CanvasScaler>();
    return scaler && scaler->Enabled() ? scaler->ScaleFactor() : 1.0f;
}

void Canvas::FitToScreen() {
    if (RootOf(node()) != this) return;
    const Vec2 middle = Screen::Size() * 0.5f;
    const Vec2 size = Screen::Size() / ScaleFactor();
    const Vec3 center = ScreenToWorld(node(), middle);
    // Twice the way from the middle of the screen to its lower edge, measured in the canvas's
    // plane, is the visible height there. Without a camera, on a 540 by 960 screen with a factor
    // of 0.5, the size is 1080 by 1920, the height 960 and the scale 960 / 1920 = 0.5.
    const float worldHeight = 2.0f * glm::distance(center, ScreenToWorld(node(), {middle.x, 0.0f}));
    node().GetOrAdd<UiRect>().SetSizeDelta(size);
    node().SetPosition(center);
    node().SetLocalScale(Vec3(worldHeight / size.y));
    if (camera) node().SetRotation(camera->node().Rotation());
}

void Canvas::Draw(DrawList& list) {
    float alpha = 1.0f;
    // The outer canvas's walk does not reach an inner one, so the alpha of the groups above is
    // gathered here.
    for (const Node* above = node().Parent(); above; above = above->Parent()) alpha *= Parts(*above).Alpha();
    DrawTree(node(), list, alpha, nullptr);
}

bool Canvas::IsDrawnBy(const Camera* viewer) const {
    return viewer == RootOf(node())->camera.Get();
}

void Canvas::Cast(Vec2 screenPoint, std::vector<RayHit>& hits) {
    const Camera* viewer = RootOf(node())->camera;
    if (viewer && !viewer->IsRunning()) return;
    for (const Node* above = node().Parent(); above; above = above->Parent()) {
        if (Parts(*above).LetsPointerThrough()) return;
    }
    std::vector<Node*> nodes;
    CastTree(node(), ScreenToWorld(node(), screenPoint), screenPoint, nullptr, nodes);
    for (Node* hit : nodes) hits.push_back({hit, viewer ? viewer->depth : kOverlayDepth, sortingOrder});
}

void Canvas::Fields(FieldList& fields) {
    Sortable::Fields(fields);  // NOLINT(bugprone-parent-virtual-call): a canvas draws with no material of its own
    fields("camera", camera)("planeDistance", planeDistance);
}

void Canvas::OnCreate() {
    if (RootOf(node()) != this) UiRect::Of(node());
    FitToScreen();
}

void Canvas::OnEnable() {
    Renderer::OnEnable();
    JoinCasters();
    Use<Canvases>().running.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(Use<Canvases>().running, this);
    LeaveCasters();
    Renderer::OnDisable();
}

float CanvasScaler::ScaleFactor() const {
    if (!scaleWithScreen) return 1.0f;
    // The lower bound of 1 keeps a zero reference size from dividing by zero.
    const Vec2 ratio = Screen::Size() / glm::max(referenceResolution, Vec2(1.0f));
    const float match = Clamp01(matchWidthOrHeight);
    // A geometric mean weighted by `match`. With a reference of 1080 by 1920 on a 1080 by 2400
    // screen the ratios are 1 and 1.25: a match of 0 gives 1, 1 gives 1.25, and 0.5 gives about
    // 1.118.
    return std::pow(ratio.x, 1.0f - match) * std::pow(ratio.y, match);
}

void CanvasScaler::Fields(FieldList& fields) {
    fields("scaleWithScreen", scaleWithScreen)("referenceResolution", referenceResolution);
    fields("matchWidthOrHeight", matchWidthOrHeight);
}

}  // namespace tf
