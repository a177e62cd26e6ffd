// One frame's triangles in drawing order, merged into as few batches as textures, materials and masks allow.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "platform/render/buffer.h"
#include "platform/render/lanes.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace tf {

class Camera;
class Texture;

// The edges of a sprite's area and the texture coordinates of its corners, as WriteSprite takes them: the same for
// every sprite that shows that area of a texture with a paint, so that a run of them works them out once.
struct SpriteFrame {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    Lanes leftU{}, rightU{};  // u of the left corners and of the right ones, in the fourth lane
    float v = 0.0f, farV = 0.0f;
};

// The first three lanes of `position` and the fourth of `u`, whose others hold 0.
inline Lanes WithFourth(Lanes position, Lanes u) {
    using Bits = int __attribute__((vector_size(16)));
    return reinterpret_cast<Lanes>((reinterpret_cast<Bits>(position) & Bits{-1, -1, -1, 0}) |
                                   reinterpret_cast<Bits>(u));
}

inline SpriteFrame FrameOf(const Rect& area, const Rect& uv, Vec2 uvOffset) {
    SpriteFrame frame;
    frame.left = area.x;
    frame.right = area.x + area.width;
    frame.bottom = area.y;
    frame.top = area.y + area.height;
    frame.leftU = Lanes{0.0f, 0.0f, 0.0f, uv.x + uvOffset.x};
    frame.rightU = Lanes{0.0f, 0.0f, 0.0f, uv.x + uv.width + uvOffset.x};
    frame.v = uv.y + uvOffset.y;
    frame.farV = uv.y + uv.height + uvOffset.y;
    return frame;
}

// Writes a sprite's four corners: those of the frame's area, at z = 0, laid by the columns of a transform that take
// its x and y axes and its origin to the world, with the three coordinates of a corner worked out at once.
inline void WriteSprite(Vertex* corner, const SpriteFrame& frame, Color32 color, Lanes right, Lanes up, Lanes origin) {
    // A corner's position lies in the first three lanes and its u in the fourth, which is where they lie in a vertex.
    static_assert(offsetof(Vertex, uv) == sizeof(Vec3) && sizeof(Lanes) == sizeof(Vec3) + sizeof(float));
    const auto write = [&](Vertex& vertex, Lanes positionAndU, float v) {
        std::memcpy(static_cast<void*>(&vertex), &positionAndU, sizeof positionAndU);
        vertex.uv.y = v;
        vertex.color = color;
    };
    const Lanes left = right * frame.left, across = right * frame.right;
    const Lanes bottom = up * frame.bottom, top = up * frame.top;
    write(corner[0], WithFourth(left + bottom + origin, frame.leftU), frame.v);
    write(corner[1], WithFourth(across + bottom + origin, frame.rightU), frame.v);
    write(corner[2], WithFourth(across + top + origin, frame.rightU), frame.farV);
    write(corner[3], WithFourth(left + top + origin, frame.leftU), frame.farV);
}

inline void WriteSprite(Vertex* corner, const Rect& area, const Rect& uv, Color32 color, Lanes right, Lanes up,
                        Lanes origin, Vec2 uvOffset) {
    WriteSprite(corner, FrameOf(area, uv, uvOffset), color, right, up, origin);
}

// What triangles are filled with. Texture and material must live until the frame has been drawn.
struct Paint {
    const Texture* texture = nullptr;    // Null: the material's, or else white.
    const Material* material = nullptr;  // Null: plain alpha blending.
    Color tint{};                        // Multiplies the colours of the vertices.
    std::optional<Blend> blend;          // Overrides the shader's.
};

class DrawList {
public:
    // A batch binds up to this many textures at once, well within the 8 units that OpenGL ES 2 promises a fragment
    // shader. Each selection costs a branch in every pixel, so more would slow the common case to help a rare one.
    static constexpr size_t kTexturesPerBatch = 4;

    // What a batch does to the stencil buffer, in place of drawing colour.
    enum class MaskStep : uint8_t { None, Push, Pop, Hide, EndHiding };

    // What forces a new batch when it changes. Textures and blending are not in it: they are chosen per vertex.
    struct State {
        const Material* shaded = nullptr;  // Set when the material's shader has code of its own.
        MaskStep maskStep = MaskStep::None;
        uint8_t maskDepth = 0;
        bool hiding = false;
        bool repeats = false;

        bool operator==(const State&) const = default;
    };

    // One draw call.
    struct Batch {
        State state;
        std::array<const Texture*, kTexturesPerBatch> textures{};  // The first `textureCount` are set.
        uint8_t textureCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
    };

    // What a vertex of the frame takes from its batch, beside the mesh's own vertex.
    struct VertexPaint {
        uint8_t texture = 0;  // Among its batch's textures.
        // Colours are premultiplied and blended by (1, 1 - source alpha), so a vertex that gives alpha 0 adds its
        // light to what lies behind. Alpha and additive things thus share a batch, in the order they were drawn.
        uint8_t additive = 0;

        bool operator==(const VertexPaint&) const = default;
    };

    // One camera's share of the frame.
    struct Pass {
        Mat4 worldToClip{1};
        std::optional<Color> background;
        std::vector<Batch> batches;
    };

    // `toWorld` takes the vertices to world space; in an overlay, that is pixels of the screen.
    void Draw(const Mesh& mesh, const Mat4& toWorld, const Paint& paint = {});
    void Draw(const Quad& quad, const Mat4& toWorld, const Paint& paint = {});
    // The same as the quad that MakeQuad gives, for less work: a sprite's. Most sprites of a frame follow one of the
    // same paint, and take that one's shading and batch inline.
    [[gnu::always_inline]] void Draw(const Rect& area, const Rect& uv, Color32 color, const Mat4& toWorld,
                                     const Paint& paint = {}) {
        Draw(area, uv, color, LanesOf(toWorld[0]), LanesOf(toWorld[1]), LanesOf(toWorld[3]), paint);
    }
    // The same, given the columns of the transform that take the sprite's x and y axes and its origin to the world.
    // Their fourth lanes are not read.
    [[gnu::always_inline]] void Draw(const Rect& area, const Rect& uv, Color32 color, Lanes right, Lanes up,
                                     Lanes origin, const Paint& paint) {
        if (!SameShadingAsLast(paint)) return DrawSprite(area, uv, color, right, up, origin, paint);
        const SpriteShading& shading = *last_.spriteShading;
        if (shading.tint) color = color * *shading.tint;
        const auto firstVertex = static_cast<uint32_t>(vertices_.Size());
        WriteSprite(vertices_.Extend(4), area, uv, color, right, up, origin, shading.uvOffset);
        AddQuadIndices(firstVertex);
        passes_.back().batches.back().indexCount += 6;
    }

    // What a sprite's paint does to its corners: the colour that multiplies theirs, when it changes anything, and the
    // shift of their texture coordinates.
    struct SpriteShading {
        std::optional<Color32> tint;
        Vec2 uvOffset{0};
    };
    static SpriteShading ShadingOf(const Paint& paint);
    // Room for the corners of `count` sprites of one paint, drawn one after another, which the caller writes with
    // WriteSprite and ShadingOf: they get the triangles and batches that Draw would give each in turn. Null, and
    // nothing added, when sprites of the paint cannot share a batch (a shader with code of its own).
    Vertex* AddSprites(size_t count, const Paint& paint);

    // Until the matching PopMask, things show only inside this shape: where its triangles are, and the texture, if
    // there is one, is at least half opaque. Masks nest.
    void PushMask(MeshView shape, const Mat4& toWorld, const Texture* texture = nullptr);
    void PopMask();

    // Until EndHiding, nothing shows inside this shape. Shapes add up, and masks end with the camera's pass at the
    // latest.
    void Hide(MeshView shape, const Mat4& toWorld, const Texture* texture = nullptr);
    void EndHiding();

    // The camera being drawn for; null in the overlay.
    const Camera* CurrentCamera() const { return camera_; }

    void Clear();
    // Must come before anything is drawn.
    void BeginPass(const Mat4& worldToClip, std::optional<Color> background = {}, const Camera* camera = nullptr);

    // In world space.
    MeshView Triangles() const { return {vertices_.Items(), indices_.Items()}; }
    // Fills in one for each of the vertices of Triangles.
    void PaintVertices(std::vector<VertexPaint>& paints) const;
    std::span<const Pass> Passes() const { return passes_; }
    size_t BatchCount() const;

private:
    // How one drawing is to be batched.
    struct Ink {
        State state;
        const Texture* texture = nullptr;  // Never null.
        Blend blend = Blend::Alpha;

        bool operator==(const Ink&) const = default;
    };

    // Where the last drawing went, for the next one with the same ink to join it at once, as most do. A new pass
    // forgets it.
    struct LastDrawing {
        Ink ink;
        size_t batchCount = 0;  // In the pass, when it was made; 0 when none can join.
        // Set when it was a sprite's: the same paint again gives the same ink, as nothing it depends on changes while
        // a frame is drawn and every mask starts a batch.
        std::optional<Paint> spritePaint;
        // Set with it by a sprite's Draw: the paint's shading, the same again for the same paint and tint.
        std::optional<SpriteShading> spriteShading;
    };

    Ink InkFor(const Paint& paint) const;
    void DrawMask(MaskStep step, MeshView shape, const Mat4& toWorld, const Texture* texture);
    // Moves the vertices from `firstVertex` on into the world and gives them the paint's colour and texture offset.
    void Place(size_t firstVertex, const Mat4& toWorld, const Paint& paint);
    void AddQuadIndices(uint32_t firstVertex) {
        uint32_t* index = indices_.Extend(6);
        index[0] = index[5] = firstVertex;
        index[1] = firstVertex + 1;
        index[2] = index[3] = firstVertex + 2;
        index[4] = firstVertex + 3;
    }
    // Adds to the last batch when the drawing before had the same ink, and nothing came between them.
    bool JoinLast(const Ink& ink, uint32_t indexCount);
    // Whether a sprite of this paint joins the last batch without working out its ink.
    bool SamePaintAsLast(const Paint& paint) const {
        if (!last_.spritePaint || last_.batchCount == 0 || passes_.back().batches.size() != last_.batchCount) {
            return false;
        }
        const Paint& last = *last_.spritePaint;
        return paint.texture == last.texture && paint.material == last.material && paint.blend == last.blend;
    }
    // Whether a sprite of this paint also takes the shading of the last.
    bool SameShadingAsLast(const Paint& paint) const {
        // The same bits give the same shading.
        return last_.spriteShading && SamePaintAsLast(paint) &&
               std::memcmp(&paint.tint, &last_.spritePaint->tint,  // NOLINT(bugprone-suspicious-memory-comparison)
                           sizeof paint.tint) == 0;
    }
    // The sprite's Draw, for a paint other than the last.
    void DrawSprite(const Rect& area, const Rect& uv, Color32 color, Lanes right, Lanes up, Lanes origin,
                    const Paint& paint);
    void Append(MeshView mesh, const Mat4& toWorld, const Paint& paint);
    // Takes in the triangles and vertices added from `firstIndex` and `firstVertex` on.
    void AddToBatch(const Ink& ink, size_t firstIndex, size_t firstVertex);
    // Where the texture sits in the last batch, if the next drawing can join that batch.
    std::optional<uint8_t> UnitInLastBatch(const Ink& ink) const;

    // A vertex's paint changes seldom, so it is kept where it changes: each run lasts up to the next one's first
    // vertex.
    struct PaintRun {
        uint32_t firstVertex = 0;
        VertexPaint paint;
    };

    Buffer<Vertex> vertices_;
    Buffer<uint32_t> indices_;
    std::vector<PaintRun> paintRuns_;
    std::vector<Pass> passes_;
    std::vector<Batch> masks_;
    LastDrawing last_;
    const Camera* camera_ = nullptr;
    bool hiding_ = false;
};

}  // namespace tf
