/*
 * Builds a dialog from a template, hidden, and shows it under the node CanvasTop. The constructor
 * fills the texts and wires the button; Open places and activates the dialog, and Close destroys
 * it. Once the node is gone, Open and Close do nothing.
 */
#include "client/shell/launch/update_tip_popup.h"

#include <stdexcept>

#include "client/shell/log/log.h"
#include "client/shell/lua/localizers.h"
#include "client/shell/resources/resource_mgr.h"
#include "client/shell/root/game_app.h"
#include "platform/scene/template.h"
#include "platform/ui/widgets/button.h"

namespace {

template <class T>
T& PartOf(tf::Node& dialog, const std::string& path) {
    const tf::Node* part = dialog.Find(path);
    // The exception names the path, so a template that lost a part fails while the dialog is
    // built, not at a later null access.
    if (!part || !part->Get<T>()) throw std::runtime_error("UpdateTipPanel lacks " + path);
    return *part->Get<T>();
}

}  // namespace

UpdateTipPopup::UpdateTipPopup(const std::string& title, const std::string& content, const std::string& confirm,
                               std::function<void()> confirmCallback)
    : confirmCallback_(std::move(confirmCallback)) {
    const auto panel = GameApp::App().ResMgr->LoadTemplate("UpdateTipPanel", "UpdateTipPanel", false);
    if (!panel) throw std::runtime_error("the template UpdateTipPanel is missing");
    tf::Node& dialog = panel->Instantiate();
    dialog_ = dialog;
    PartOf<LocalizeTextUpdate>(dialog, "content/GeneralTitle/Text").updateLocalization(title);
    PartOf<LocalizeTextUpdate>(dialog, "content/Info").updateLocalization(content);
    PartOf<LocalizeTextUpdate>(dialog, "content/OK/Text").updateLocalization(confirm);
    // The button gets the callback itself, so a click does not pass through OnConfirm.
    PartOf<tf::Button>(dialog, "content/OK").clicked.Add(confirmCallback_);
    dialog.SetActive(false);
}

void UpdateTipPopup::Open() {
    if (!dialog_ || dialog_->IsActive()) return;
    if (tf::Node* canvas = tf::Node::FindInWorld("CanvasTop")) {
        // The parent comes first, because the three values below are relative to it.
        dialog_->SetParent(canvas);
        dialog_->SetLocalEulerAngles(tf::Vec3(0.0f));
        dialog_->SetLocalPosition(tf::Vec3(0.0f));
        dialog_->SetLocalScale(tf::Vec3(1.0f));
    } else {
        // Without the canvas the dialog is still activated, under the parent it already has.
        Log::LogError("[launch] update tip can not found the canvas!");
    }
    dialog_->SetActive(true);
}

void UpdateTipPopup::Close() {
    if (dialog_) dialog_->Destroy();
}

void UpdateTipPopup::OnConfirm() const {
    tf::CallCopy(confirmCallback_);
}
