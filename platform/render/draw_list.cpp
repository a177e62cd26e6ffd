#include "platform/render/draw_list.h"

namespace tf {

void DrawList::Draw(const Mesh& mesh, const Mat4& toWorld, const Paint& paint) {
    if (mesh.indices.empty()) return;
    Append(mesh, toWorld, paint);
    AddToBatch(StateFor(paint), mesh.indices.size());
}

void DrawList::Draw(const Quad& quad, const Mat4& toWorld, const Paint& paint) {
    const size_t firstVertex = triangles_.vertices.size();
    triangles_.AddQuad(quad);
    Place(firstVertex, toWorld, paint);
    AddToBatch(StateFor(paint), 6);
}

void DrawList::PushMask(const Mesh& shape, const Mat4& toWorld, const Texture* texture) {
    DrawMask(MaskStep::Push, shape, toWorld, texture);
    masks_.push_back(passes_.back().batches.back());
}

void DrawList::PopMask() {
    if (masks_.empty()) return;
    // The same triangles again take back what they added.
    Batch undo = masks_.back();
    undo.state.maskStep = MaskStep::Pop;
    undo.state.maskDepth = static_cast<uint8_t>(masks_.size());
    passes_.back().batches.push_back(undo);
    masks_.pop_back();
}

void DrawList::Hide(const Mesh& shape, const Mat4& toWorld, const Texture* texture) {
    hiding_ = true;
    DrawMask(MaskStep::Hide, shape, toWorld, texture);
}

void DrawList::EndHiding() {
    if (!hiding_) return;
    hiding_ = false;
    passes_.back().batches.push_back({{.maskStep = MaskStep::EndHiding}});
}

void DrawList::Clear() {
    triangles_.Clear();
    passes_.clear();
}

void DrawList::BeginPass(const Mat4& worldToClip, std::optional<Color> background, const Camera* camera) {
    passes_.push_back({worldToClip, background});
    masks_.clear();
    camera_ = camera;
    hiding_ = false;
}

size_t DrawList::BatchCount() const {
    size_t count = 0;
    for (const Pass& pass : passes_) count += pass.batches.size();
    return count;
}

DrawList::State DrawList::StateFor(const Paint& paint) const {
    State state{.texture = paint.texture, .maskDepth = static_cast<uint8_t>(masks_.size()), .hiding = hiding_};
    if (const Material* material = paint.material) {
        if (!state.texture) state.texture = material->texture.get();
        state.repeats = material->textureOffset != Vec2(0);
        if (material->shader) state.blend = material->shader->Blending();
        if (material->shader && !material->shader->Code().empty()) state.shaded = material;
    }
    state.blend = paint.blend.value_or(state.blend);
    return state;
}

void DrawList::DrawMask(MaskStep step, const Mesh& shape, const Mat4& toWorld, const Texture* texture) {
    Append(shape, toWorld, {});
    State state = StateFor({texture});
    state.maskStep = step;
    AddToBatch(state, shape.indices.size());
}

void DrawList::Place(size_t firstVertex, const Mat4& toWorld, const Paint& paint) {
    const std::span vertices = std::span(triangles_.vertices).subspan(firstVertex);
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
    const Color32 factor = ToColor32(tint);
    for (Vertex& vertex : vertices) vertex.color = vertex.color * factor;
}

void DrawList::Append(const Mesh& mesh, const Mat4& toWorld, const Paint& paint) {
    const auto firstVertex = static_cast<uint32_t>(triangles_.vertices.size());
    triangles_.vertices.insert(triangles_.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
    for (uint32_t index : mesh.indices) triangles_.indices.push_back(firstVertex + index);
    Place(firstVertex, toWorld, paint);
}

void DrawList::AddToBatch(const State& state, size_t indexCount) {
    std::vector<Batch>& batches = passes_.back().batches;
    // A shader's code is told where in its mesh a pixel lies, so such meshes are drawn one by one.
    if (batches.empty() || batches.back().state != state || state.shaded) {
        batches.push_back({state, static_cast<uint32_t>(triangles_.indices.size() - indexCount)});
    }
    batches.back().indexCount += static_cast<uint32_t>(indexCount);
}

}  // namespace tf
