// Hands a text and a link to the phone's share sheet, and reports whether the player shared them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/scene/component.h"

namespace tf {
class Texture;
}

class QXVNativeShare final : public tf::Component {
public:
    // Both get the Android side's result text.
    using OnShareSuccess = std::function<void(const std::string&)>;
    using OnShareCancel = OnShareSuccess;

    // The one in the world, or a new one on a node of its own.
    static QXVNativeShare& GetInstance();

    OnShareSuccess onShareSuccess;
    OnShareCancel onShareCancel;

    // Shares at the end of the frame. An empty callback keeps the stored one.
    void ShareWithNative(OnShareSuccess SuccessCallBack, OnShareCancel CancelCallBack,
                         const std::string& shareDefaultText, const std::string& shareDefaultUrl);
    // No picture is shared.
    void NativeShare(const std::string& text, const std::shared_ptr<tf::Texture>& /*texture*/, const std::string& Url);
    void OnNativeShareSuccess(const std::string& result);
    void OnNativeShareCancel(const std::string& result);

    bool OnMessage(std::string_view method, const std::string& argument) override;
};
