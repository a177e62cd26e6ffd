// Textured, coloured triangles: the form in which everything is drawn.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/base/math.h"
#include "platform/render/color32.h"

namespace tf {

struct Vertex {
    Vec3 position{};
    Vec2 uv{};  // (0, 0) is the texture's bottom left.
    Color32 color{};
};

// Corners in order around the edge. Both faces of anything are drawn.
using Quad = std::array<Vertex, 4>;

// Bottom left, bottom right, top right, top left.
inline Quad MakeQuad(const Rect& area, const Rect& uv = {0, 0, 1, 1}, Color32 color = {}) {
    const float right = area.x + area.width;
    const float top = area.y + area.height;
    return {{{{area.x, area.y, 0}, {uv.x, uv.y}, color},
             {{right, area.y, 0}, {uv.x + uv.width, uv.y}, color},
             {{right, top, 0}, {uv.x + uv.width, uv.y + uv.height}, color},
             {{area.x, top, 0}, {uv.x, uv.y + uv.height}, color}}};
}

// A quad's two triangles, by the places of its corners.
inline constexpr std::array<uint32_t, 6> kQuadTriangles = {0, 1, 2, 2, 3, 0};

// A mesh that is stored elsewhere.
struct MeshView {
    std::span<const Vertex> vertices;
    std::span<const uint32_t> indices;
};

// The quad as a mesh, for as long as the quad lasts: drawing one needs no room of its own.
inline MeshView ViewOf(const Quad& quad) {
    return {quad, kQuadTriangles};
}
MeshView ViewOf(const Quad&& quad) = delete;

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // Three for each triangle.

    void Clear() {
        vertices.clear();
        indices.clear();
    }

    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

    void AddQuad(const Quad& quad) {
        const auto first = static_cast<uint32_t>(vertices.size());
        vertices.insert(vertices.end(), quad.begin(), quad.end());
        for (const uint32_t corner : kQuadTriangles) indices.push_back(first + corner);
    }

    operator MeshView() const { return {vertices, indices}; }

    // The smallest rectangle around the vertices, seen along z.
    Rect Extent() const;
};

}  // namespace tf
