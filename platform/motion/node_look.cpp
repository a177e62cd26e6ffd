/*
 * Reads and writes the place, color, alpha and sprite of a node without the caller knowing which
 * component holds them. Each getter and its setter look for components in the same order, so a
 * value is read from where it was written. A node without a fitting component gives a default, and
 * setting its color or sprite does nothing.
 */
#include "platform/motion/node_look.h"

#include "platform/motion/particles/particle_system.h"
#include "platform/motion/skeleton/skeleton.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text/text_mesh.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/widgets/image.h"

namespace tf {
namespace {

// The order decides when a node has several of these: the first one found is used alone. The
// pointer leads into the component, so it must not be kept beyond the component's life.
Color* ColorField(const Node& node) {
    if (auto* sprite = node.Get<SpriteRenderer>()) return &sprite->color;
    if (auto* skeleton = node.Get<Skeleton>()) return &skeleton->color;
    if (auto* text = node.Get<TextMesh>()) return &text->color;
    if (auto* particles = node.Get<ParticleSystem>()) return &particles->tint;
    return nullptr;
}

}  // namespace

Vec2 PlaceOf(const Node& node) {
    const UiRect* rect = node.Get<UiRect>();
    return rect ? rect->AnchoredPosition() : Vec2(node.LocalPosition());
}

void SetPlaceOf(Node& node, Vec2 place) {
    if (UiRect* rect = node.Get<UiRect>()) return rect->SetAnchoredPosition(place);
    // The place has only x and y, so the node's own z is put back.
    node.SetLocalPosition({place, node.LocalPosition().z});
}

Color ColorOf(const Node& node) {
    // Asked first and through its methods, as a graphic's color is not a field that ColorField
    // could point to.
    if (const Graphic* graphic = node.Get<Graphic>()) return graphic->GetColor();
    const Color* field = ColorField(node);
    return field ? *field : Color();
}

void SetColorOf(Node& node, Color color) {
    if (Graphic* graphic = node.Get<Graphic>()) return graphic->SetColor(color);
    if (Color* field = ColorField(node)) *field = color;
}

float AlphaOf(const Node& node) {
    const CanvasGroup* group = node.Get<CanvasGroup>();
    return group ? group->alpha : ColorOf(node).a;
}

void SetAlphaOf(Node& node, float alpha) {
    if (CanvasGroup* group = node.Get<CanvasGroup>()) {
        group->alpha = alpha;
    } else {
        // Reads the color back first, so that red, green and blue survive a change of alpha.
        SetColorOf(node, ColorOf(node).WithAlpha(alpha));
    }
}

std::shared_ptr<Sprite> SpriteOf(const Node& node) {
    if (const Image* image = node.Get<Image>()) return image->GetSprite();
    const SpriteRenderer* renderer = node.Get<SpriteRenderer>();
    // Null means either that no sprite is set or that the node has no component for one.
    return renderer ? renderer->sprite : nullptr;
}

void SetSpriteOf(Node& node, std::shared_ptr<Sprite> sprite) {
    if (Image* image = node.Get<Image>()) return image->SetSprite(std::move(sprite));
    if (SpriteRenderer* renderer = node.Get<SpriteRenderer>()) renderer->sprite = std::move(sprite);
}

}  // namespace tf
