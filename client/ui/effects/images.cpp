/*
 * Builds discs and rings as triangle meshes, and tests the pointer against the shape that was
 * built. PopulateMesh leaves the points of the rim and of the hole in two lists, and the hit test
 * reads the same lists, so what is drawn and what is hit agree. The sprite setters ask for a new
 * mesh only when the pointer they hold changes.
 */
#include "client/ui/effects/images.h"

#include <algorithm>

#include "client/ui/effects/set_property_utility_ext.h"

void EmptySpriteImage::OnCreate() {
    Graphic::OnCreate();
    SetColor({1.0f, 1.0f, 1.0f, 0.0f});
}

void BaseImage::Fields(tf::FieldList& fields) {
    Graphic::Fields(fields);
    fields("sprite", sprite_)("overrideSprite", overrideSprite_);
}

void BaseImage::SetSprite(const std::shared_ptr<tf::Sprite>& value) {
    if (SetPropertyUtilityExt::SetClass(sprite_, value)) InvalidateMesh();
}

void BaseImage::SetOverrideSprite(const std::shared_ptr<tf::Sprite>& value) {
    if (SetPropertyUtilityExt::SetClass(overrideSprite_, value)) InvalidateMesh();
}

const tf::Texture* BaseImage::MainTexture() const {
    return overrideSprite() ? overrideSprite()->texture.get() : nullptr;
}

tf::Vec2 BaseImage::PreferredSize() {
    return overrideSprite() ? overrideSprite()->size / pixelsPerUnit() : tf::Vec2(0.0f);
}

void CircleImage::Fields(tf::FieldList& fields) {
    BaseImage::Fields(fields);
    fields("fillPercent", fillPercent)("fill", fill)("thickness", thickness)("segements", segements);
}

void CircleImage::OnUpdate() {
    // At most half the width, so that with a centred pivot the hole's radius does not fall below
    // 0: a width of 8 turns 5 into 4.
    Change(thickness, std::max(std::min(thickness, rect().Size().x / 2), 0.0f));
}

tf::Vertex CircleImage::VertexAt(tf::Vec2 point) const {
    const tf::Rect uv = overrideSprite() ? overrideSprite()->uv : tf::Rect{};
    // At least 1, so that an empty rect does not divide by zero.
    const tf::Vec2 size = glm::max(rect().Size(), tf::Vec2(1.0f));
    return {tf::Vec3(point, 0.0f), uv.Center() + point * uv.Size() / size, tf::ToColor32(GetColor())};
}

void CircleImage::PopulateMesh(tf::Mesh& mesh) {
    innerVertices_.clear();
    outterVertices_.clear();
    // A template may ask for any number, but no circle on a screen shows more segments than this.
    constexpr double kMostSegments = 1 << 16;
    const double wanted = static_cast<double>(segements) * fillPercent;
    const int count = wanted > 0 ? static_cast<int>(std::min(wanted, kMostSegments)) : 0;
    if (count <= 0) return;

    const float radius = rect().Size().x * rect().Pivot().x;
    if (fill) mesh.vertices.push_back(VertexAt(tf::Vec2(0.0f)));
    // A ring stores inner point i at 2 * i and its outer one at 2 * i + 1; a disc has its centre
    // at 0 and rim point i at i + 1. The triangles below rely on this order.
    for (int i = 0; i < count; ++i) {
        const float angle = 360.0f * tf::kDegreesToRadians * static_cast<float>(i) / static_cast<float>(segements);
        const tf::Vec2 direction(std::cos(angle), std::sin(angle));
        if (!fill) mesh.vertices.push_back(VertexAt(innerVertices_.emplace_back(direction * (radius - thickness))));
        mesh.vertices.push_back(VertexAt(outterVertices_.emplace_back(direction * radius)));
    }

    // A full circle also joins its last point to its first: of 20 points, 19 leads to (19 + 1) %
    // 20 = 0.
    const int joins = fillPercent == 1.0f ? count : count - 1;
    for (int i = 0; i < joins; ++i) {
        const auto from = static_cast<uint32_t>(i);
        const auto to = static_cast<uint32_t>((i + 1) % count);
        if (fill) {
            mesh.AddTriangle(from + 1, 0, to + 1);
        } else {
            mesh.AddTriangle(2 * from + 1, 2 * from, 2 * to + 1);
            mesh.AddTriangle(2 * from, 2 * to, 2 * to + 1);
        }
    }
}

bool CircleImage::IsRaycastLocationValid(tf::Vec2 screenPoint) {
    if (!overrideSprite()) return true;
    // Asked for first, as building the mesh fills the point lists that are tested.
    CurrentMesh();
    return Contains(rect().FromScreen(screenPoint), outterVertices_, innerVertices_);
}

bool CircleImage::Contains(tf::Vec2 p, std::span<const tf::Vec2> outterVertices,
                           std::span<const tf::Vec2> innerVertices) {
    int crossNumber = 0;
    RayCrossing(p, innerVertices, crossNumber);
    RayCrossing(p, outterVertices, crossNumber);
    // Odd is inside. From the hole of a whole ring the ray crosses both outlines once, which makes
    // 2; from the band it makes 1 or 3.
    return crossNumber % 2 == 1;
}

void CircleImage::RayCrossing(tf::Vec2 p, std::span<const tf::Vec2> vertices, int& crossNumber) {
    for (size_t i = 0; i < vertices.size(); ++i) {
        const tf::Vec2 a = vertices[i];
        const tf::Vec2 b = vertices[(i + 1) % vertices.size()];
        // One end must be at or below the ray and the other above it. A corner where the outline
        // passes through the ray thus counts once, and a level edge, which would divide by zero,
        // never gets to the division.
        const bool spansHeight = (a.y <= p.y) != (b.y <= p.y);
        if (spansHeight && p.x < a.x + (b.x - a.x) * (p.y - a.y) / (b.y - a.y)) ++crossNumber;
    }
}
