// The one-button dialog of the launch.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/node.h"

class UpdateTipPopup {
public:
    // Makes the dialog, hidden. Throws when its template cannot be loaded.
    UpdateTipPopup(const std::string& title, const std::string& content, const std::string& confirm,
                   std::function<void()> confirmCallback);

    void Open();
    void Close();
    void OnConfirm() const;

private:
    tf::Handle<tf::Node> dialog_;
    std::function<void()> confirmCallback_;
};
