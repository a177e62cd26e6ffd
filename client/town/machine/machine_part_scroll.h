// The scrolling list of a machine's parts, which reports its buttons to the scripts.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/motion/animator/animator.h"
#include "platform/ui/scroll/recycling_view.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text.h"

namespace MachinePartScroll {

class MachinePartCell;

// Scripts give a status as a number, from 0 for Unkown to 3 for Complete, so the order must not
// change.
enum class PartStatus : int32_t { Unkown, Locked, Collecting, Complete };

struct MachinePartItemData {
    // A plain number that Status() casts without a check. A value outside the enumeration, such as
    // 7, shows none of the three status nodes.
    int partStatus = 0;
    int requireMatAmount = 0;

    PartStatus Status() const { return static_cast<PartStatus>(partStatus); }
};

// The link between scripts and cells: the view's properties write the listeners here and the cells
// call them.
struct MachinePartContext {
    using ClickListener = std::function<void(MachinePartCell* cell, int index)>;

    ClickListener OnAssembleClicked;
    ClickListener OnGiftClicked;
    // Before a cell shows a row.
    std::function<void(MachinePartCell* cell, int index, int lastIndex)> OnUpdatePartItem;
};

class MachinePartCell final : public tf::RecyclingCell<MachinePartItemData, MachinePartContext> {
public:
    // Its state "scroll" poses the cell along the view.
    tf::Handle<tf::Animator> animator;
    tf::Handle<tf::Node> partIconPos;
    tf::Handle<tf::Node> statusComplete;
    tf::Handle<tf::Node> statusCollecting;
    tf::Handle<tf::Node> statusLocked;
    tf::Handle<tf::Button> btnAssemble;
    tf::Handle<tf::Button> btnPreviewGift;
    tf::Handle<tf::Text> amountLabel;
    // The row shown before the current update, or -1 while the cell has shown none.
    int LastIndex = -1;

    void UpdateContent(const MachinePartItemData& itemData) override;
    void UpdatePosition(float position) override;

    void Fields(tf::FieldList& fields) override;

private:
    // UpdatePosition cannot play the animation while the cell is inactive, so the last position is
    // applied once it becomes active.
    void OnEnable() override { UpdatePosition(currentPosition_); }
    // Replaces the button's handlers with one for `listener`, or with none when `live` is false.
    void Wire(tf::Button* button, MachinePartContext::ClickListener MachinePartContext::*listener, bool live);

    float currentPosition_ = 0.0f;
};

class MachinePartScrollView final : public tf::RecyclingList<MachinePartItemData, MachinePartContext> {
public:
    tf::Handle<tf::Node> cellTemplate;

    // The reference allows changes although the method is const, as the context is not part of the
    // view itself.
    MachinePartContext& Listeners() const { return *context; }
    void UpdateData(std::vector<MachinePartItemData> items) { UpdateContents(std::move(items)); }
    void ScrollTo(int index, float duration) { ScrollToItem(index, duration); }

    void Fields(tf::FieldList& fields) override;

private:
    // Lets go of the script functions, and whatever they hold, when the view is destroyed.
    void OnDestroy() override { *context = {}; }
    tf::Node* CellTemplate() const override { return cellTemplate; }
};

}  // namespace MachinePartScroll
