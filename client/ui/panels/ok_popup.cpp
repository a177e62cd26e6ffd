/*
 * Builds a dialog from a template, fills in its texts and wires its buttons, all in the
 * constructor; Open then shows it under the canvas. The button handlers hold copies of the popup,
 * each with its own handle to the same node and its own copy of the callback.
 */
#include "client/ui/panels/ok_popup.h"

#include <stdexcept>

#include "client/shell/lua/localizers.h"
#include "client/shell/resources/resource_mgr.h"
#include "platform/scene/template.h"
#include "platform/ui/widgets/button.h"

namespace {

constexpr const char* kTemplate = "InfoPanel";

template <class T>
T& PartAt(tf::Node& dialog, const std::string& path) {
    // A missing node and a node without the wanted component both end in null, so either one
    // throws with the path.
    tf::Node* node = dialog.Find(path);
    T* part = node ? node->Get<T>() : nullptr;
    if (!part) throw std::runtime_error(std::string(kTemplate) + " lacks its part " + path);
    return *part;
}

}  // namespace

OkPopup::OkPopup(const std::string& title, const std::string& content, const std::string& confirm,
                 Callback confirmCallback, const Callback&)
    : confirmCallback_(std::move(confirmCallback)) {
    const std::shared_ptr<tf::Template> source = ResourceMgr::Current().LoadTemplate(kTemplate, kTemplate);
    if (!source) throw std::runtime_error(std::string("cannot load ") + kTemplate);
    tf::Node& dialog = source->Instantiate();
    mainWidget_ = dialog;
    dialog.SetActive(false);

    PartAt<LocalizeTextUpdate>(dialog, "content/GeneralTitle/Text").updateLocalization(title);
    PartAt<LocalizeTextUpdate>(dialog, "content/102/Info").updateLocalization(content);
    PartAt<LocalizeTextUpdate>(dialog, "content/OK/Text").updateLocalization(confirm);
    // The copy is taken here, so mainWidget_ and confirmCallback_ have to be set before this line.
    PartAt<tf::Button>(dialog, "content/OK").clicked.Add([popup = *this] { popup.OnConfirm(); });
    tf::Button& close = PartAt<tf::Button>(dialog, "content/close");
    close.clicked.Add([popup = *this] { popup.OnClose(); });
    close.node().SetActive(false);
}

void OkPopup::Open() const {
    // Returning for a dialog that is already showing keeps a second Open from resetting its
    // transform.
    if (!mainWidget_ || mainWidget_->IsActive()) return;
    if (tf::Node* canvas = tf::Node::FindInWorld("Canvas")) {
        // The parent is set before the local transform, which is relative to it. Without a
        // "Canvas" node the dialog is still shown, under the parent it has.
        mainWidget_->SetParent(canvas);
        mainWidget_->SetLocalEulerAngles(tf::Vec3(0.0f));
        mainWidget_->SetLocalPosition(tf::Vec3(0.0f));
        mainWidget_->SetLocalScale(tf::Vec3(1.0f));
    }
    mainWidget_->SetActive(true);
}

void OkPopup::OnConfirm() const {
    // Closing comes first, so anything the callback opens comes after this dialog's Destroy call.
    Close();
    tf::CallCopy(confirmCallback_);
}

void OkPopup::Close() const {
    if (mainWidget_) mainWidget_->Destroy();
}
