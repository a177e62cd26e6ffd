// A window onto a larger child that drags and the wheel move. A RectClip on the node hides the rest, and an Image, be
// it a clear one, catches the drags that begin between the items.
#pragma once

#include <array>

#include "platform/base/event.h"
#include "platform/ui/input/pointer_event.h"
#include "platform/ui/scroll/scroll_axis.h"
#include "platform/ui/ui_rect.h"

namespace tf {

class ScrollView final : public Component, public DragHandler, public WheelHandler {
public:
    // The first child unless set. It scrolls within the rect of its parent.
    Handle<UiRect> content;
    bool horizontal = false;
    bool vertical = true;
    ScrollFeel feel;
    Event<> scrolled;

    // (0, 0) shows the content's top left corner and (1, 1) its bottom right. Setting it ends a glide.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);

    // `content`, also before this component's own creation.
    UiRect* Content() const;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnWheel(const PointerEvent& event) override;

    void Fields(FieldList& fields) override;

private:
    void OnCreate() override { content = Content(); }
    void OnDisable() override { OnEndDrag({}); }
    void OnLateUpdate() override;

    // The parent of the content; null when there is no content, or it was moved to the top of the world.
    UiRect* Viewport() const;
    // Where the view is within the content, rightwards and downwards, and how far it can go.
    Vec2 Offset(const UiRect& viewport) const;
    Vec2 Range(const UiRect& viewport) const;
    // Lets `change` work on the axes, between reading the content's place and moving it.
    template <class Change>
    void ChangeAxes(Change change);

    std::array<ScrollAxis, 2> axes_;
    Vec2 grabbedAt_{0.0f};
};

}  // namespace tf
