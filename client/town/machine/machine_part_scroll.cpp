/*
 * Fills and poses the cells of the parts list. UpdateContent informs the scripts, then shows the
 * status and rewires the buttons. UpdatePosition uses an animation as a ruler, with the scroll
 * position choosing its time.
 */
#include "client/town/machine/machine_part_scroll.h"

namespace MachinePartScroll {

void MachinePartCell::Fields(tf::FieldList& fields) {
    fields("animator", animator)("partIconPos", partIconPos)("amountLabel", amountLabel);
    fields("statusComplete", statusComplete)("statusCollecting", statusCollecting)("statusLocked", statusLocked);
    fields("btnAssemble", btnAssemble)("btnPreviewGift", btnPreviewGift);
}

void MachinePartCell::UpdateContent(const MachinePartItemData& itemData) {
    node().name = "cell_" + std::to_string(index);
    // Called before LastIndex changes, so the listener learns which row the cell showed until now.
    if (context) tf::CallCopy(context->OnUpdatePartItem, this, index, LastIndex);
    LastIndex = index;

    const bool isCollecting = itemData.Status() == PartStatus::Collecting;
    if (statusComplete) statusComplete->SetActive(itemData.Status() == PartStatus::Complete);
    if (statusCollecting) statusCollecting->SetActive(isCollecting);
    if (statusLocked) statusLocked->SetActive(itemData.Status() == PartStatus::Locked);
    if (btnAssemble) btnAssemble->node().SetActive(isCollecting);
    Wire(btnAssemble, &MachinePartContext::OnAssembleClicked, isCollecting);
    Wire(btnPreviewGift, &MachinePartContext::OnGiftClicked, isCollecting);
    if (isCollecting && amountLabel) amountLabel->SetText(std::to_string(itemData.requireMatAmount));
}

void MachinePartCell::Wire(tf::Button* button, MachinePartContext::ClickListener MachinePartContext::*listener,
                           bool live) {
    if (!button) return;
    // A cell is updated again and again. Without this, each update would add a handler and one
    // click would be reported several times.
    button->clicked.Clear();
    // The listener and the index are read at the click, so one that a script sets later is still
    // used.
    if (live && context)
        button->clicked.Add(this, [this, listener] { tf::CallCopy((*context).*listener, this, index); });
}

void MachinePartCell::UpdatePosition(float position) {
    static const int kScrollState = tf::Animator::Hash("scroll");
    // Stored even if the animator cannot play now, because OnEnable applies it again.
    currentPosition_ = position;
    if (!animator) return;
    if (animator->Enabled() && animator->node().IsActiveInWorld() && animator->StateHash() != 0) {
        // The animation runs against the position: 0.25 shows the time 0.75. The zero speed below
        // then holds that pose.
        animator->Play(kScrollState, 1.0f - position);
    }
    animator->speed = 0.0f;
}

void MachinePartScrollView::Fields(tf::FieldList& fields) {
    RecyclingList::Fields(fields);
    fields("cellTemplate", cellTemplate);
}

}  // namespace MachinePartScroll
