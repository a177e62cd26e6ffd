/*
 * Fills a recycled grid with icons whose sprite names are a shared prefix plus the id. Grid and
 * cells work on one context that holds the selected id, the prefix and the listener.
 * InitScrollView sets the context before it fills the grid, because cells read it while they
 * update. A press stores the new id there and then calls the listener.
 */
#include "client/ui/avatars/head_grid_view.h"

#include <algorithm>

#include "client/shell/resources/resource_mgr.h"
#include "platform/motion/ease.h"

namespace HeadScroll {

void HeadItemCell::Fields(tf::FieldList& fields) {
    fields("selectLight", selectLight)("selectFlag", selectFlag)("headIconImage", headIconImage)("btnSelect",
                                                                                                 btnSelect);
}

void HeadItemCell::OnStart() {
    btnSelect->clicked.Add(this, [this] { OnSelect(); });
}

void HeadItemCell::UpdateContent(const HeadItemData& itemData) {
    data = itemData;
    const bool selected = data.headId == context->SelectedHeadId;
    selectLight->SetActive(selected);
    selectFlag->SetActive(selected);
    const std::string sprite = GetHeadSpriteName(data.headId);
    // A recycled cell may get the same icon again, so the sprite is fetched only when the name
    // changes: exchange stores the new name and answers the old one.
    if (std::exchange(shownSprite_, sprite) != sprite)
        headIconImage->SetSprite(ResourceMgr::Current().GetSprite(sprite));
}

void HeadItemCell::OnSelect() {
    if (!context || context->SelectedHeadId == data.headId) return;
    context->SelectedHeadId = data.headId;
    tf::CallCopy(context->OnSelect, data.headId);
}

void HeadGridView::Fields(tf::FieldList& fields) {
    RecyclingGrid::Fields(fields);
    fields("columnCount", columnCount)("cellTemplate", cellTemplate)("rowTemplate", rowTemplate);
}

void HeadGridView::InitScrollView(int selectedHeadId, std::string iconNamePrefix, std::vector<HeadItemData> items) {
    Initialize();
    context->SelectedHeadId = selectedHeadId;
    context->HeadIconNamePrefix = std::move(iconNamePrefix);
    UpdateContents(std::move(items));
}

void HeadGridView::ScrollTo(int itemIndex, float duration) {
    ScrollToItem(itemIndex, duration, [](float progress) { return tf::Eased(tf::Ease::InOutQuint, progress); });
}

void HeadGridView::GenerateCells(int dataCount) {
    std::vector<HeadItemData> items;
    // The size is unsigned, so a negative count is raised to 0 and gives an empty list. A count of
    // 3 gives the ids 0, 1 and 2.
    items.reserve(std::max(dataCount, 0));
    for (int id = 0; id < dataCount; ++id) items.push_back({id});
    UpdateContents(std::move(items));
}

}  // namespace HeadScroll
