/*
 * Works out a node's rectangle from its anchors, pivot, offset and size, and moves the node to
 * fit. Sizes are computed from the parent's whenever they are asked for, but positions are stored
 * in the nodes. A change of size or anchors must therefore be passed down: Place moves one node,
 * and PlaceChildren goes on to the descendants whose place depends on it.
 */
#include "platform/ui/ui_rect.h"

#include "platform/base/text.h"
#include "platform/ui/canvas.h"

namespace tf {
namespace {

UiRect::Anchors NamedAnchors(const Json& json) {
    std::optional<float> x;
    std::optional<float> y;
    bool stretch = false;
    for (const std::string& word : Split(json.AsString(), '-')) {
        if (word == "left" || word == "right") {
            x = word == "left" ? 0.0f : 1.0f;
        } else if (word == "bottom" || word == "top") {
            y = word == "bottom" ? 0.0f : 1.0f;
        } else if (word == "stretch") {
            stretch = true;
        } else if (word != "center") {
            json.Fail("unknown anchor \"" + json.AsString() + '"');
        }
    }
    // An axis that no word names is centred or, with "stretch", spans the parent. "bottom-stretch"
    // gives x from 0 to 1 and y at 0; "top" gives x at 0.5 and y at 1.
    const float low = stretch ? 0.0f : 0.5f;
    return {{x.value_or(low), y.value_or(low)}, {x.value_or(1.0f - low), y.value_or(1.0f - low)}};
}

}  // namespace

void FieldCodec<UiRect::Anchors>::Read(const Json& json, UiRect::Anchors& anchors, Node&) {
    if (json.IsString()) {
        anchors = NamedAnchors(json);
    } else if (json.Items().size() == 2) {
        anchors = {json.AsVec2(), json.AsVec2()};
    } else {
        const Vec4 span = json.AsVec4();
        anchors = {{span.x, span.y}, {span.z, span.w}};
    }
}

UiRect& UiRect::Of(Node& node) {
    if (UiRect* existing = node.Get<UiRect>()) return *existing;
    UiRect& added = node.Add<UiRect>();
    added.SetAnchors(Vec2(0.0f), Vec2(1.0f));
    return added;
}

void UiRect::Fields(FieldList& fields) {
    fields("anchor", anchors_)("pivot", pivot_)("position", placement_)("size", sizeDelta_);
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    // An unset pivot follows the anchors, so the present one is fixed before they change.
    // Otherwise the rect would also shift against its node.
    pivot_ = Pivot();
    anchors_ = {min, max};
    PlaceWithChildren();
}

void UiRect::SetPivot(Vec2 pivot) {
    pivot_ = pivot;
    PlaceWithChildren();
}

Vec2 UiRect::AnchoredPosition() const {
    return placement_.offset + (Vec2(node().LocalPosition()) - placement_.placedAt);
}

void UiRect::SetAnchoredPosition(Vec2 position) {
    // Taking the present position as `placedAt` drops earlier moves of the node, which would
    // otherwise be added to the new offset.
    placement_ = {position, Vec2(node().LocalPosition())};
    Place();
}

void UiRect::SetSizeDelta(Vec2 sizeDelta) {
    if (sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    // The node itself stays, since it stands at the pivot and the rect grows around that. Only the
    // children see a different area.
    PlaceChildren(node());
}

void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    // The size comes first, as the next line uses it. Margins of 10 on a stretched rect, min 10
    // and max -10, give a size delta of -20 and, with a pivot of 0.5, a position of 0.
    SetSizeDelta(max - min);
    SetAnchoredPosition(min + sizeDelta_ * Pivot());
}

Rect UiRect::Area() const {
    const Vec2 size = Size();
    // The pivot is the origin: a width of 200 with a pivot of 0.25 runs from -50 to 150.
    return Rect::Between(-size * Pivot(), size * (1.0f - Pivot()));
}

Rect UiRect::AreaInParent() const {
    const Rect area = Area();
    const Vec2 position(node().LocalPosition());
    // A mirrored node has a negative scale, which would swap the minimum and maximum.
    const Vec2 scale = glm::abs(Vec2(node().LocalScale()));
    return Rect::Between(position + area.Min() * scale, position + area.Max() * scale);
}

void UiRect::MoveCornerTo(Vec2 corner) {
    const Vec2 shift = corner - AreaInParent().Min();
    if (shift != Vec2(0.0f)) SetAnchoredPosition(AnchoredPosition() + shift);
}

Vec2 UiRect::FromScreen(Vec2 screenPoint) const {
    return Vec2(node().ToLocal(Canvas::ScreenToWorld(node(), screenPoint)));
}

Vec2 UiRect::ToScreen(Vec2 localPoint) const {
    return Canvas::WorldToScreen(node(), node().ToWorld(Vec3(localPoint, 0.0f)));
}

void UiRect::OnParentChanged(bool stayed) {
    const Vec2 position(node().LocalPosition());
    // With `stayed` the offset is derived from where the node is now, so Place leaves it there.
    // Otherwise the old offset is applied to the new parent's anchors.
    if (stayed) placement_ = {position - AnchorPoint(), position};
    Place();
}

Rect UiRect::ParentArea() const {
    const UiRect* parent = node().Parent() ? node().Parent()->GetInParents<UiRect>() : nullptr;
    return parent ? parent->Area() : Rect{};
}

Vec2 UiRect::AnchorSpan() const {
    return anchors_.min == anchors_.max ? Vec2(0.0f) : ParentArea().Size() * (anchors_.max - anchors_.min);
}

Vec2 UiRect::AnchorPoint() const {
    const Rect parent = ParentArea();
    return parent.Min() + parent.Size() * (anchors_.min + (anchors_.max - anchors_.min) * Pivot());
}

void UiRect::Place() {
    // Read before `placement_` is overwritten, as it includes any move of the node since the last
    // placement.
    const Vec2 offset = AnchoredPosition();
    placement_ = {offset, AnchorPoint() + offset};
    node().SetLocalPosition(Vec3(placement_.placedAt, node().LocalPosition().z));
}

void UiRect::PlaceWithChildren() {
    Place();
    PlaceChildren(node());
}

void UiRect::PlaceChildren(Node& parent) {
    for (Node& child : parent.Children()) {
        UiRect* rect = child.Get<UiRect>();
        if (rect) rect->Place();
        // Anchors that coincide make the size independent of the parent, so nothing below such a
        // rect changes. A node without a rect passes its parent's area on, so its children are
        // visited.
        if (!rect || rect->anchors_.min != rect->anchors_.max) PlaceChildren(child);
    }
}

}  // namespace tf
