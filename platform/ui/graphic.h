// What a canvas draws: one mesh on a node's rect, rebuilt when it has changed.
#pragma once

#include <memory>

#include "platform/base/event.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/ui/ui_rect.h"

namespace tf {

class DrawList;

// A node has at most one. An override of OnCreate must call the one here.
class Graphic : public Component {
public:
    // Whether the pointer hits it.
    bool raycastTarget = true;
    // Null draws plainly.
    std::shared_ptr<Material> material;
    // Multiplies the finished mesh; buttons show their state with it.
    Color tint;
    // Raised by each InvalidateMesh.
    Event<> meshInvalidated;

    UiRect& rect() const { return UiRect::Of(node()); }

    Color GetColor() const { return color_; }
    void SetColor(Color color) { Change(color_, color); }

    // Has the mesh rebuilt before it is next used. A change of the rect does so by itself.
    void InvalidateMesh();
    // In the node's space, after the effects on the node.
    const Mesh& CurrentMesh();
    // Null is white.
    virtual const Texture* MainTexture() const { return nullptr; }

    // `alpha` is that of the canvas groups. Called only in frames that are drawn. A graphic with several textures
    // overrides this in place of PopulateMesh.
    virtual void Draw(DrawList& list, float alpha);
    // Asked for points inside the rect.
    virtual bool IsRaycastLocationValid(Vec2 /*screenPoint*/) { return true; }
    // What a SizeFitter gives the rect.
    virtual Vec2 PreferredSize() { return Vec2(0.0f); }

    void Fields(FieldList& fields) override;

protected:
    void OnCreate() override { rect(); }
    // Fills an empty mesh, with the colour in its vertices. By default the plain rectangle.
    virtual void PopulateMesh(Mesh& mesh);

    // Sets a value that the mesh depends on.
    template <class T>
    void Change(T& value, T newValue) {
        if (value == newValue) return;
        value = std::move(newValue);
        InvalidateMesh();
    }

private:
    Color color_;
    Mesh mesh_;
    Rect meshArea_;
    bool stale_ = true;
};

// Rewrites the mesh of the graphic on its node, while it runs. Effects work in the order of the node's components.
class MeshEffect : public Component {
public:
    virtual void ModifyMesh(Mesh& mesh) = 0;

protected:
    void OnEnable() override { InvalidateGraphic(); }
    void OnDisable() override { InvalidateGraphic(); }

private:
    void InvalidateGraphic();
};

}  // namespace tf
