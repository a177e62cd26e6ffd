// An information dialog that only its confirm button closes.
#pragma once

#include <functional>
#include <string>

#include "platform/scene/node.h"

// The dialog keeps working after this object has gone.
class OkPopup {
public:
    using Callback = std::function<void()>;

    // The three texts are localisation ids. The dialog stays hidden until Open. `giveUpCallback` is never called.
    // Throws when the template "InfoPanel" is missing or lacks a part.
    OkPopup(const std::string& title, const std::string& content, const std::string& confirm, Callback confirmCallback,
            const Callback& giveUpCallback = {});

    void Open() const;
    void OnConfirm() const;
    void OnClose() const { Close(); }
    // For good.
    void Close() const;

private:
    tf::Handle<tf::Node> mainWidget_;
    Callback confirmCallback_;
};
