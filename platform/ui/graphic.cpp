/*
 * Keeps a graphic's mesh and builds it again on use, when it was invalidated or the node's rect
 * differs from the one it was built for; running effects then rewrite it in turn.
 */
#include "platform/ui/graphic.h"

#include "platform/render/draw_list.h"
#include "platform/scene/kinds.h"

namespace tf {

void Graphic::Fields(FieldList& fields) {
    fields("color", color_)("raycastTarget", raycastTarget)("material", material);
}

void Graphic::InvalidateMesh() {
    stale_ = true;
    meshInvalidated();
}

const Mesh& Graphic::CurrentMesh() {
    const Rect area = rect().Area();
    if (!stale_ && area == meshArea_) return mesh_;
    // Cleared before the build, so an invalidation raised during it leads to another build at the
    // next use.
    stale_ = false;
    meshArea_ = area;
    mesh_.Clear();
    PopulateMesh(mesh_);
    for (Component& component : node().Components()) {
        auto* effect = As<MeshEffect>(component);
        if (effect && effect->IsRunning()) effect->ModifyMesh(mesh_);
    }
    return mesh_;
}

void Graphic::Draw(DrawList& list, float alpha) {
    // First, as building the mesh may choose the texture.
    const Mesh& mesh = CurrentMesh();
    // Tint and group alpha go in with the draw call, so fading needs no new mesh.
    list.Draw(mesh, node().LocalToWorld(), {MainTexture(), material.get(), tint.WithAlpha(tint.a * alpha), {}});
}

void Graphic::PopulateMesh(Mesh& mesh) {
    mesh.AddQuad(MakeQuad(rect().Area(), {0, 0, 1, 1}, ToColor32(color_)));
}

void MeshEffect::InvalidateGraphic() {
    if (Graphic* graphic = node().Get<Graphic>()) graphic->InvalidateMesh();
}

}  // namespace tf
