/*
 * Builds an image's quads in two steps: DrawnArea and FilledPart settle where the picture lies and
 * which window of it shows, then PopulateMesh cuts area and texture alike into nine parts and
 * clips them to that window. Clipping moves the texture coordinates along with the edges, so a
 * partly filled image is cut off rather than squeezed. Without a sprite the same clipping gives at
 * most one plain quad.
 */
#include "platform/ui/widgets/image.h"

#include <array>

namespace tf {
namespace {

// The lines that cut a rectangle into nine, by their crossings on the diagonal.
using Cuts = std::array<Vec2, 4>;

Cuts Cut(const Rect& area, Vec2 lowBorder, Vec2 highBorder) {
    return {area.Min(), area.Min() + lowBorder, area.Max() - highBorder, area.Max()};
}

// Takes x from the column's cuts and y from the row's; both indices must be 0 to 2, as the next
// cut is read too.
Rect Slice(const Cuts& cuts, int column, int row) {
    return Rect::Between({cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y});
}

// Adds the part of a textured rectangle that lies in `window`.
void AddPart(Mesh& mesh, const Rect& area, const Rect& uv, const Rect& window, Color32 color) {
    const Vec2 low = glm::max(area.Min(), window.Min());
    const Vec2 high = glm::min(area.Max(), window.Max());
    // Drops parts outside the window and parts without width or height, which also keeps uvAt from
    // dividing by a zero size.
    if (low.x >= high.x || low.y >= high.y) return;
    const auto uvAt = [&](Vec2 point) { return uv.Min() + uv.Size() * (point - area.Min()) / area.Size(); };
    mesh.AddQuad(MakeQuad(Rect::Between(low, high), Rect::Between(uvAt(low), uvAt(high)), color));
}

}  // namespace

void Image::Fields(FieldList& fields) {
    Graphic::Fields(fields);
    fields("sprite", sprite_)("fillAmount", fillAmount_)("fillFrom", fillFrom_)("preserveAspect", preserveAspect_);
}

void Image::OnCreate() {
    Graphic::OnCreate();
    // With anchors apart, a zero size delta means stretched with the parent, so only a rect
    // anchored to one point counts as unsized.
    if (rect().AnchorMin() == rect().AnchorMax() && rect().SizeDelta() == Vec2(0.0f)) SetNativeSize();
}

Vec2 Image::PreferredSize() {
    return sprite_ ? sprite_->size * (kPixelsPerUnit / sprite_->pixelsPerUnit) : Vec2(0.0f);
}

void Image::SetNativeSize() {
    if (sprite_) rect().SetSize(PreferredSize());
}

Rect Image::DrawnArea() {
    const Rect area = rect().Area();
    if (!preserveAspect_ || !sprite_) return area;
    const Vec2 room = area.Size() / sprite_->size;
    // The smaller ratio wins: a 100 by 50 sprite in a 200 by 200 rect has room (2, 4) and is drawn
    // 200 by 100.
    return Rect::Around(area.Center(), sprite_->size * std::min(room.x, room.y));
}

Rect Image::FilledPart(const Rect& area) const {
    const int axis = fillFrom_ == FillFrom::Left || fillFrom_ == FillFrom::Right ? 0 : 1;
    // A width of 200 filled to 0.25 from the left has 150 unfilled, so the right edge moves in and
    // 50 remain.
    const float unfilled = area.Size()[axis] * (1.0f - fillAmount_);
    Vec2 low = area.Min();
    Vec2 high = area.Max();
    if (fillFrom_ == FillFrom::Left || fillFrom_ == FillFrom::Bottom) {
        high[axis] -= unfilled;
    } else {
        low[axis] += unfilled;
    }
    return Rect::Between(low, high);
}

void Image::PopulateMesh(Mesh& mesh) {
    const Rect area = DrawnArea();
    const Rect window = FilledPart(area);
    const Color32 color = ToColor32(GetColor());
    if (!sprite_) return AddPart(mesh, area, {0, 0, 1, 1}, window, color);

    const Vec2 low(sprite_->border.x, sprite_->border.y);
    const Vec2 high(sprite_->border.z, sprite_->border.w);
    // Borders shrink, keeping their shape, when the rect has no room for them.
    const Vec2 room = area.Size() / glm::max(low + high, Vec2(1.0f));
    // Borders of 30 and 30 in a width of 40 give a ratio of 40 / 60, so they shrink to 20 each and
    // meet without overlapping.
    const float scale = std::min({kPixelsPerUnit / sprite_->pixelsPerUnit, room.x, room.y});
    const Vec2 uvPerPixel = sprite_->uv.Size() / sprite_->size;
    const Cuts cuts = Cut(area, low * scale, high * scale);
    // The texture is cut at the unscaled borders, so a shrunken corner still shows its whole
    // picture.
    const Cuts uvCuts = Cut(sprite_->uv, low * uvPerPixel, high * uvPerPixel);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Without a border the outer slices are empty and AddPart drops them, leaving the
            // middle one.
            AddPart(mesh, Slice(cuts, column, row), Slice(uvCuts, column, row), window, color);
        }
    }
}

}  // namespace tf
