// A node's rectangle, anchored in its parent's. It moves the node when the parent's rectangle changes.
//
//     "Rect": {"anchor": "top-left", "position": [20, -20], "size": [300, 100]}
//
// "anchor" is a name, a point [x, y] or a span [left, bottom, right, top] in fractions of the parent. The names are
// "center", "stretch", and joins of "left", "right", "top", "bottom" and "stretch" such as "bottom-stretch". Along a
// stretched axis "size" is added to the span. "pivot" defaults to the anchor.
#pragma once

#include <optional>

#include "platform/scene/fields.h"

namespace tf {

class UiRect final : public Component {
public:
    struct Anchors {
        Vec2 min{0.5f};
        Vec2 max{0.5f};
    };

    // Whoever moves the node moves the rect: what the node's position differs from `placedAt` is added to `offset`.
    struct Placement {
        Vec2 offset{0.0f};
        Vec2 placedAt{0.0f};
    };

    // The node's rect; a node without one is given one that fills its parent.
    static UiRect& Of(Node& node);

    Vec2 AnchorMin() const { return anchors_.min; }
    Vec2 AnchorMax() const { return anchors_.max; }
    void SetAnchorMin(Vec2 min) { SetAnchors(min, anchors_.max); }
    void SetAnchorMax(Vec2 max) { SetAnchors(anchors_.min, max); }
    void SetAnchors(Vec2 min, Vec2 max);

    // The point of the rectangle, in fractions of it, at which the node stands.
    Vec2 Pivot() const { return pivot_.value_or((anchors_.min + anchors_.max) * 0.5f); }
    void SetPivot(Vec2 pivot);

    // From the anchors to the pivot.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // How much larger than the span of its anchors the rectangle is: with the anchors together, its size.
    Vec2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 sizeDelta);
    Vec2 Size() const { return AnchorSpan() + sizeDelta_; }
    void SetSize(Vec2 size) { SetSizeDelta(size - AnchorSpan()); }

    // From the lower left anchor to the lower left corner, and from the upper right anchor to the upper right corner.
    Vec2 OffsetMin() const { return AnchoredPosition() - sizeDelta_ * Pivot(); }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta_; }
    void SetOffsets(Vec2 min, Vec2 max);

    // In the node's own space.
    Rect Area() const;
    // In the parent's space, scaled but not turned.
    Rect AreaInParent() const;
    // Moves the node so that AreaInParent starts at `corner`.
    void MoveCornerTo(Vec2 corner);

    // The point of the node's own space that the canvas shows at a pixel of the screen.
    Vec2 FromScreen(Vec2 screenPoint) const;
    Vec2 ToScreen(Vec2 localPoint) const;

    void Fields(FieldList& fields) override;

private:
    void OnCreate() override { PlaceWithChildren(); }
    void OnParentChanged(bool stayed) override;

    // A parent without a rect passes on that of its own parent.
    Rect ParentArea() const;
    Vec2 AnchorSpan() const;
    Vec2 AnchorPoint() const;
    void Place();
    void PlaceWithChildren();
    static void PlaceChildren(Node& parent);

    Anchors anchors_;
    std::optional<Vec2> pivot_;
    Placement placement_;
    Vec2 sizeDelta_{0.0f};
};

template <>
struct FieldCodec<UiRect::Anchors> {
    static void Read(const Json& json, UiRect::Anchors& anchors, Node& owner);
};

template <>
struct FieldCodec<UiRect::Placement> {
    static void Read(const Json& json, UiRect::Placement& placement, Node&) { placement.offset = json.AsVec2(); }
};

}  // namespace tf
