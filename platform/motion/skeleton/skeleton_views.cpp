/*
 * Draws a skeleton as one quad for each sprite that shows. ForEachSprite reads the pose that
 * Skeleton has already worked out and hands over quads in the node's space. Both views draw them
 * through DrawSkeleton, and the bounds are gathered from the same quads, so hidden bones do not
 * count towards them.
 */
#include "platform/motion/skeleton/skeleton_views.h"

#include "platform/render/draw_list.h"
#include "platform/render/sprite.h"

namespace tf {
namespace {

// Calls `visit` with the quad, in the node's space, and the paint of each sprite that shows, back to front.
template <class Visit>
void ForEachSprite(const Node& node, Visit visit) {
    const Skeleton* skeleton = node.Get<Skeleton>();
    const SkeletonRig* rig = skeleton ? skeleton->Rig() : nullptr;
    for (size_t i = 0; rig && i < rig->bones.size(); ++i) {
        const SkeletonRig::Bone& bone = rig->bones[i];
        const Skeleton::PosedBone& posed = skeleton->Bone(i);
        const Pose& pose = skeleton->PoseOf(i);
        if (!pose.sprite || posed.alpha <= 0.0f) continue;

        // Alpha passes down the bones but colour does not: a pose colour with alpha 0.8 on a bone
        // placed at 0.5 gives 0.4, before the skeleton's colour.
        const Color color = skeleton->color * pose.color.WithAlpha(pose.color.a * posed.alpha);
        Quad quad = MakeQuad(pose.sprite->Bounds(), pose.sprite->uv, ToColor32(color));
        for (Vertex& vertex : quad) {
            // Applied before the bone's matrix, so that it reaches this sprite alone: a corner at
            // 0.5 with scale 2 and offset 1 goes to 2.
            const Vec2 onBone = Vec2(vertex.position) * bone.spriteScale + bone.spriteOffset;
            vertex.position = Vec3(posed.toNode * Vec4(onBone, 0.0f, 1.0f));
        }
        const auto blend = bone.additive ? std::optional(Blend::Additive) : std::nullopt;
        visit(quad, Paint{.texture = pose.sprite->texture.get(), .blend = blend});
    }
}

void DrawSkeleton(const Node& node, DrawList& list, const Material* material, Color tint) {
    ForEachSprite(node, [&](const Quad& quad, const Paint& paint) {
        list.Draw(quad, node.LocalToWorld(), {paint.texture, material, tint, paint.blend});
    });
}

}  // namespace

void SkeletonRenderer::Draw(DrawList& list) {
    // The skeleton's own colour is already in the vertices.
    DrawSkeleton(node(), list, material.get(), Color());
}

Rect SkeletonRenderer::LocalBounds() {
    Mesh mesh;
    ForEachSprite(node(), [&](const Quad& quad, const Paint&) { mesh.AddQuad(quad); });
    return mesh.Extent();
}

void SkeletonGraphic::Draw(DrawList& list, float alpha) {
    DrawSkeleton(node(), list, material.get(), GetColor() * tint * Color().WithAlpha(alpha));
}

}  // namespace tf
