// Graphics of other shapes than the plain image's.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

// Draws nothing, and catches the pointer over its rect.
class EmptySpriteImage final : public tf::Graphic {
private:
    void OnCreate() override;
    void PopulateMesh(tf::Mesh&) override {}
};

// A graphic with a sprite, for shapes to be cut from.
class BaseImage : public tf::Graphic {
public:
    const std::shared_ptr<tf::Sprite>& sprite() const { return sprite_; }
    void SetSprite(const std::shared_ptr<tf::Sprite>& value);
    // Shown in place of the sprite; the sprite itself while there is none.
    const std::shared_ptr<tf::Sprite>& overrideSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }
    void SetOverrideSprite(const std::shared_ptr<tf::Sprite>& value);

    // Pixels of the sprite to a canvas unit.
    float pixelsPerUnit() const { return sprite_ ? sprite_->pixelsPerUnit / tf::kPixelsPerUnit : 1.0f; }

    const tf::Texture* MainTexture() const override;
    tf::Vec2 PreferredSize() override;
    void Fields(tf::FieldList& fields) override;

private:
    std::shared_ptr<tf::Sprite> sprite_;
    std::shared_ptr<tf::Sprite> overrideSprite_;
};

// A disc or a ring around the pivot. With a sprite, it takes the pointer only inside its shape.
class CircleImage final : public BaseImage {
public:
    // The share of the circle that is drawn, counter-clockwise from the right.
    float fillPercent = 1.0f;
    // Off: a ring.
    bool fill = true;
    float thickness = 5.0f;
    // Of the whole circle.
    int segements = 20;

    bool IsRaycastLocationValid(tf::Vec2 screenPoint) override;

    static bool Contains(tf::Vec2 p, std::span<const tf::Vec2> outterVertices, std::span<const tf::Vec2> innerVertices);
    // Adds how often a ray from `p` to the right crosses the closed polygon.
    static void RayCrossing(tf::Vec2 p, std::span<const tf::Vec2> vertices, int& crossNumber);

    void Fields(tf::FieldList& fields) override;

private:
    void OnUpdate() override;
    void PopulateMesh(tf::Mesh& mesh) override;

    tf::Vertex VertexAt(tf::Vec2 point) const;

    // Of the mesh that was last built.
    std::vector<tf::Vec2> innerVertices_;
    std::vector<tf::Vec2> outterVertices_;
};
