// The avatar picker: a scrolling grid of icons that scripts fill with ids.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/scroll/recycling_view.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/image.h"

namespace HeadScroll {

struct HeadItemData {
    int headId = 0;
};

struct HeadGridViewContext {
    int SelectedHeadId = 0;
    std::string HeadIconNamePrefix;
    std::function<void(int)> OnSelect;

    void Dispose() { OnSelect = nullptr; }
};

// Marks the node that a row is copied from.
class HeadItemRow final : public tf::Component {};

class HeadItemCell final : public tf::RecyclingCell<HeadItemData, HeadGridViewContext> {
public:
    tf::Handle<tf::Node> selectLight;
    tf::Handle<tf::Node> selectFlag;
    tf::Handle<tf::Image> headIconImage;
    tf::Handle<tf::Button> btnSelect;
    HeadItemData data;
    float currentPosition = 0.0f;

    void UpdateContent(const HeadItemData& itemData) override;
    void UpdatePosition(float position) override { currentPosition = position; }
    std::string GetHeadSpriteName(int headId) const { return context->HeadIconNamePrefix + std::to_string(headId); }
    // The marks move only when the view is refreshed.
    void OnSelect();

    void Fields(tf::FieldList& fields) override;

private:
    void OnStart() override;

    std::string shownSprite_;
};

class HeadGridView final : public tf::RecyclingGrid<HeadItemData, HeadGridViewContext> {
public:
    int columnCount = 3;
    tf::Handle<HeadItemCell> cellTemplate;
    tf::Handle<HeadItemRow> rowTemplate;

    void InitScrollView(int selectedHeadId, std::string iconNamePrefix, std::vector<HeadItemData> items);
    // Both bring an item to the middle of the view.
    void ScrollTo(int itemIndex, float duration);
    void JumpTo(int itemIndex) { ScrollToItem(itemIndex, 0.0f); }
    void RefreshView() { Refresh(); }
    void SetOnHeadSelectListener(std::function<void(int)> listener) { context->OnSelect = std::move(listener); }
    // Shows the ids from 0 up to `dataCount`.
    void GenerateCells(int dataCount);

    void Fields(tf::FieldList& fields) override;

private:
    void OnDestroy() override { context->Dispose(); }

    int ColumnCount() const override { return columnCount; }
    tf::Node* CellTemplate() const override { return &cellTemplate->node(); }
    tf::Node* RowTemplate() const override { return &rowTemplate->node(); }
};

}  // namespace HeadScroll
