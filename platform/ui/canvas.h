// The top of a tree of graphics. It draws them in tree order, at its own place in the sorting order, and hits them.
#pragma once

#include "platform/render/renderer.h"
#include "platform/scene/fields.h"
#include "platform/ui/input/ray_caster.h"

namespace tf {

// An outermost canvas makes its node fill the screen. A canvas inside another only gives its tree a sorting order.
class Canvas final : public Renderer, public RayCaster {
public:
    // The canvas lies `planeDistance` in front of it. Without one it is drawn over all cameras, with screen pixels for
    // world units.
    Handle<Camera> camera;
    float planeDistance = 10.0f;

    // The outermost canvas on or above a node, or null.
    static Canvas* RootOf(const Node& node);
    // Between the screen and the plane of the canvas that shows `node`.
    static Vec3 ScreenToWorld(const Node& node, Vec2 screenPoint);
    static Vec2 WorldToScreen(const Node& node, Vec3 worldPoint);

    // Screen pixels to a canvas unit.
    float ScaleFactor() const;
    // Brings an outermost canvas up to date with screen, scaler and camera. This happens each frame before drawing.
    void FitToScreen();

    void Draw(DrawList& list) override;
    bool IsDrawnBy(const Camera* viewer) const override;
    bool MayDrawInOverlay() const override { return true; }
    void Cast(Vec2 screenPoint, std::vector<RayHit>& hits) override;
    void Fields(FieldList& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

// Sets the size of a canvas unit for the canvas on its node. Without one a unit is a pixel.
class CanvasScaler final : public Component {
public:
    // Off: a unit is a pixel.
    bool scaleWithScreen = true;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 keeps the reference width and 1 the reference height.
    float matchWidthOrHeight = 0.0f;

    float ScaleFactor() const;

    void Fields(FieldList& fields) override;
};

}  // namespace tf
