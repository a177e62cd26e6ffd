/*
 * Gathers a frame's drawings into shared lists of vertices and indices, cut into as few batches as
 * their order allows. A drawing appends its geometry, with positions already in the world, and
 * then either lengthens the last batch or opens a new one. Texture unit and blending are kept
 * beside the vertices as runs of paint, so drawings that differ only in these can share a batch.
 * BeginPass has to come before any drawing, since drawings go to the last pass, and Clear starts
 * the next frame.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/render/lanes.h"

namespace tf {
namespace {

// A white tint changes nothing. Only one pattern of bits is 1, so comparing bits is comparing numbers here.
bool IsWhite(const Color& tint) {
    static constexpr Color kWhite{};
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): the bits are what is meant, as said above.
    return std::memcmp(&tint, &kWhite, sizeof tint) == 0;
}

}  // namespace

// The quick way for a drawing with the ink of the last one: the same ink means the same unit and
// blending, so no run of paint is needed either. Its indices must already follow directly on the
// batch's own. The count of batches tells whether another, such as the end of a mask, has come in
// between.
bool DrawList::JoinLast(const Ink& ink, uint32_t indexCount) {
    std::vector<Batch>& batches = passes_.back().batches;
    if (ink != last_.ink || batches.size() != last_.batchCount) return false;
    batches.back().indexCount += indexCount;
    return true;
}

void DrawList::Draw(const Mesh& mesh, const Mat4& toWorld, const Paint& paint) {
    if (mesh.indices.empty()) return;
    const size_t firstIndex = indices_.Size();
    const size_t firstVertex = vertices_.Size();
    Append(mesh, toWorld, paint);
    AddToBatch(InkFor(paint), firstIndex, firstVertex);
}

void DrawList::Draw(const Quad& quad, const Mat4& toWorld, const Paint& paint) {
    const size_t firstIndex = indices_.Size();
    const auto firstVertex = static_cast<uint32_t>(vertices_.Size());
    std::ranges::copy(quad, vertices_.Extend(quad.size()));
    AddQuadIndices(firstVertex);
    Place(firstVertex, toWorld, paint);
    AddToBatch(InkFor(paint), firstIndex, firstVertex);
}

void DrawList::DrawSprite(const Rect& area, const Rect& uv, Color32 color, Lanes right, Lanes up, Lanes origin,
                          const Paint& paint) {
    const auto firstVertex = static_cast<uint32_t>(vertices_.Size());
    const size_t firstIndex = indices_.Size();
    const SpriteShading shading = ShadingOf(paint);
    if (shading.tint) color = color * *shading.tint;
    WriteSprite(vertices_.Extend(4), area, uv, color, right, up, origin, shading.uvOffset);
    AddQuadIndices(firstVertex);
    // With the paint unchanged, even working out the ink is skipped.
    if (SamePaintAsLast(paint)) {
        passes_.back().batches.back().indexCount += 6;
    } else {
        const Ink ink = InkFor(paint);
        if (!JoinLast(ink, 6)) AddToBatch(ink, firstIndex, firstVertex);
    }
    last_.spritePaint = paint;
    last_.spriteShading = shading;
}

// The same as the sprite's Draw works out for itself.
DrawList::SpriteShading DrawList::ShadingOf(const Paint& paint) {
    SpriteShading shading;
    Color tint = paint.tint;
    if (paint.material) {
        tint = tint * paint.material->color;
        shading.uvOffset = paint.material->textureOffset;
    }
    if (!IsWhite(tint)) shading.tint = ToColor32(tint);
    return shading;
}

// Writes the indices but leaves the vertices to the caller, who must fill all 4 * count of them
// before anything else is appended, as that may move the list. Null means that nothing was added:
// there were no sprites, or the material's shader has code and its meshes cannot share a batch.
Vertex* DrawList::AddSprites(size_t count, const Paint& paint) {
    if (count == 0) return nullptr;
    // A sprite after the first of them has the paint of the one before, and joins its batch at once.
    const bool same = SamePaintAsLast(paint);
    Ink ink;
    if (!same) {
        ink = InkFor(paint);
        if (ink.state.shaded) return nullptr;
    }
    const auto firstVertex = static_cast<uint32_t>(vertices_.Size());
    const size_t firstIndex = indices_.Size();
    Vertex* corners = vertices_.Extend(4 * count);
    uint32_t* index = indices_.Extend(6 * count);
    // Two triangles for each four corners: a sprite that starts at vertex 4 gets 4, 5, 6 and 6, 7,
    // 4.
    for (uint32_t corner = firstVertex; corner < firstVertex + 4 * count; corner += 4, index += 6) {
        index[0] = index[5] = corner;
        index[1] = corner + 1;
        index[2] = index[3] = corner + 2;
        index[4] = corner + 3;
    }
    const auto indexCount = static_cast<uint32_t>(6 * count);
    if (same) {
        passes_.back().batches.back().indexCount += indexCount;
        return corners;
    }
    if (!JoinLast(ink, indexCount)) AddToBatch(ink, firstIndex, firstVertex);
    last_.spritePaint = paint;
    // The caller works out the shading of its run.
    last_.spriteShading.reset();
    return corners;
}

void DrawList::PushMask(MeshView shape, const Mat4& toWorld, const Texture* texture) {
    DrawMask(MaskStep::Push, shape, toWorld, texture);
    // A copy of the batch is kept because it holds the range of indices that PopMask draws again.
    // It covers this mask alone, as each deeper mask has another depth in its state.
    masks_.push_back(passes_.back().batches.back());
}

void DrawList::PopMask() {
    if (masks_.empty()) return;
    // The same triangles again take back what they added.
    Batch undo = masks_.back();
    undo.state.maskStep = MaskStep::Pop;
    // Counted before the mask is taken off. The first mask is pushed at depth 0, what it masks is
    // drawn at depth 1, and it is popped at depth 1.
    undo.state.maskDepth = static_cast<uint8_t>(masks_.size());
    passes_.back().batches.push_back(undo);
    masks_.pop_back();
}

void DrawList::Hide(MeshView shape, const Mat4& toWorld, const Texture* texture) {
    hiding_ = true;
    DrawMask(MaskStep::Hide, shape, toWorld, texture);
}

void DrawList::EndHiding() {
    if (!hiding_) return;
    hiding_ = false;
    // Only the step matters here, so no geometry is appended. The extra batch also keeps the next
    // drawing from joining one made while hiding.
    passes_.back().batches.push_back({{.maskStep = MaskStep::EndHiding}});
}

void DrawList::Clear() {
    last_ = {};
    vertices_.Clear();
    indices_.Clear();
    paintRuns_.clear();
    passes_.clear();
}

void DrawList::BeginPass(const Mat4& worldToClip, std::optional<Color> background, const Camera* camera) {
    passes_.push_back({worldToClip, background});
    // A drawing must not join a batch of the pass before, and masks or hiding left open there end
    // with it.
    last_ = {};
    masks_.clear();
    camera_ = camera;
    hiding_ = false;
}

void DrawList::PaintVertices(std::vector<VertexPaint>& paints) const {
    paints.resize(vertices_.Size());
    for (size_t run = 0; run < paintRuns_.size(); ++run) {
        // A run reaches to the start of the next, and the last one to the end. With runs from 0
        // and 8 among 20 vertices, the first paints 0 to 7 and the second 8 to 19.
        const size_t end = run + 1 < paintRuns_.size() ? paintRuns_[run + 1].firstVertex : paints.size();
        std::fill(paints.begin() + paintRuns_[run].firstVertex, paints.begin() + end, paintRuns_[run].paint);
    }
}

size_t DrawList::BatchCount() const {
    size_t count = 0;
    for (const Pass& pass : passes_) count += pass.batches.size();
    return count;
}

// The paint's own texture and blending come before those of the material, and white stands in
// where neither has a texture. The texture is therefore set in every ink.
DrawList::Ink DrawList::InkFor(const Paint& paint) const {
    Ink ink{.state = {.maskDepth = static_cast<uint8_t>(masks_.size()), .hiding = hiding_}, .texture = paint.texture};
    if (const Material* material = paint.material) {
        if (!ink.texture) ink.texture = material->texture.get();
        ink.state.repeats = material->textureOffset != Vec2(0);
        if (material->shader) ink.blend = material->shader->Blending();
        // The material itself becomes part of the state, so its batch can be told from that of
        // another material.
        if (material->shader && !material->shader->Code().empty()) ink.state.shaded = material;
    }
    if (!ink.texture) ink.texture = Texture::White().get();
    ink.blend = paint.blend.value_or(ink.blend);
    return ink;
}

void DrawList::DrawMask(MaskStep step, MeshView shape, const Mat4& toWorld, const Texture* texture) {
    const size_t firstIndex = indices_.Size();
    const size_t firstVertex = vertices_.Size();
    Append(shape, toWorld, {});
    Ink ink = InkFor({texture});
    ink.state.maskStep = step;
    AddToBatch(ink, firstIndex, firstVertex);
}

// Works on everything from `firstVertex` to the end of the list, so it has to run once, before
// other vertices follow.
void DrawList::Place(size_t firstVertex, const Mat4& toWorld, const Paint& paint) {
    const std::span vertices = vertices_.ItemsFrom(firstVertex);
    const Vec3 right(toWorld[0]), up(toWorld[1]), forward(toWorld[2]), origin(toWorld[3]);
    for (Vertex& vertex : vertices) {
        const Vec3 local = vertex.position;
        vertex.position = right * local.x + up * local.y + forward * local.z + origin;
    }

    Color tint = paint.tint;
    if (paint.material) {
        tint = tint * paint.material->color;
        for (Vertex& vertex : vertices) vertex.uv += paint.material->textureOffset;
    }
    if (tint == Color{}) return;
    // A tint of 0.5 becomes 128, which takes a vertex's 255 to 128 and its 100 to 50.
    const Color32 factor = ToColor32(tint);
    for (Vertex& vertex : vertices) vertex.color = vertex.color * factor;
}

void DrawList::Append(MeshView mesh, const Mat4& toWorld, const Paint& paint) {
    // Read before the list grows: with 100 vertices there, index 2 of the mesh becomes 102.
    const auto firstVertex = static_cast<uint32_t>(vertices_.Size());
    std::ranges::copy(mesh.vertices, vertices_.Extend(mesh.vertices.size()));
    std::ranges::transform(mesh.indices, indices_.Extend(mesh.indices.size()),
                           [&](uint32_t index) { return firstVertex + index; });
    Place(firstVertex, toWorld, paint);
}

// Expects the geometry to be appended already and counts the indices from `firstIndex` on. Three
// drawings of equal state with textures A, B and A make one batch with units 0, 1 and 0, and three
// runs of paint.
void DrawList::AddToBatch(const Ink& ink, size_t firstIndex, size_t firstVertex) {
    std::vector<Batch>& batches = passes_.back().batches;
    const auto indexCount = static_cast<uint32_t>(indices_.Size() - firstIndex);
    if (JoinLast(ink, indexCount)) return;
    std::optional<uint8_t> unit = UnitInLastBatch(ink);
    if (!unit) {
        batches.push_back({ink.state, {}, 0, static_cast<uint32_t>(firstIndex)});
        unit = 0;
    }
    Batch& batch = batches.back();
    // A unit equal to the count is the next free one, so the texture is new to the batch.
    if (*unit == batch.textureCount) batch.textures[batch.textureCount++] = ink.texture;
    batch.indexCount += indexCount;
    const VertexPaint paint{*unit, ink.blend == Blend::Additive};
    if (paintRuns_.empty() || paintRuns_.back().paint != paint) {
        paintRuns_.push_back({static_cast<uint32_t>(firstVertex), paint});
    }
    // A mask or a shader's code never joins another drawing.
    const bool joinable = !ink.state.shaded && ink.state.maskStep == MaskStep::None;
    // With 0 in place of the count, JoinLast refuses whatever comes next, as the pass has at least
    // one batch by now.
    last_ = {ink, joinable ? batches.size() : 0};
}

// Answers the unit that already holds the texture, or else the next free one, which the caller has
// to fill. Nothing means that a new batch is needed.
std::optional<uint8_t> DrawList::UnitInLastBatch(const Ink& ink) const {
    const std::vector<Batch>& batches = passes_.back().batches;
    // A shader's code is told where in its mesh a pixel lies, so such meshes are drawn one by one.
    if (batches.empty() || batches.back().state != ink.state || ink.state.shaded) return {};
    const Batch& batch = batches.back();
    const auto used = std::span(batch.textures).first(batch.textureCount);
    if (const auto found = std::ranges::find(used, ink.texture); found != used.end()) {
        return static_cast<uint8_t>(found - used.begin());
    }
    // Masks test their texture's alpha with a shader of their own, which reads only the first.
    if (ink.state.maskStep != MaskStep::None || batch.textureCount == kTexturesPerBatch) return {};
    return batch.textureCount;
}

}  // namespace tf
