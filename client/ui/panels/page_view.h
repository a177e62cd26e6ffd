// Makes the horizontal scroll view on its node come to rest on whole pages. The content has one child for each page,
// as wide as the view; pages that are added later do not count.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/input/pointer_event.h"

namespace tf {
class ScrollView;
}

class PageView final : public tf::Component, public tf::DragHandler {
public:
    std::function<void(int)> OnPageChanged;
    // A glide takes 1 / smooting seconds.
    float smooting = 4.0f;
    // How far a drag carries on, in multiples of its own length.
    float sensitivity = 0.0f;

    // Jumps to a page, counted from 0.
    void pageTo(int index);
    void SetPageIndex(int index);

    void OnBeginDrag(const tf::PointerEvent& eventData) override;
    void OnEndDrag(const tf::PointerEvent& eventData) override;

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;

    float Position() const;
    void SetPosition(float position);

    tf::Handle<tf::ScrollView> rect_;
    std::vector<float> posList_;  // like the other positions, from 0 to 1
    float targetHorizontal_ = 0.0f;
    float startDragHorizontal_ = 0.0f;
    float startTime_ = 0.0f;
    int currentPageIndex_ = -1;
    bool isDrag_ = false;
    bool stopMove_ = true;
};
