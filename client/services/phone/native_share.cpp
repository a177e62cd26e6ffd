/*
 * Shares a text and a link through the Android activity and passes the outcome to the stored
 * callbacks. ShareWithNative keeps the callbacks and starts a routine, which calls NativeShare at
 * the end of the frame. The outcome comes back by name through OnMessage, which picks the success
 * or the cancel handler.
 */
#include "client/services/phone/native_share.h"

#include "client/services/bridge.h"
#include "platform/host/application.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/scene/world.h"
#include "platform/storage/files.h"

namespace {

// Takes the strings by value because the routine outlives the call that started it; references
// could dangle after the wait.
tf::Routine ShareAtEndOfFrame(std::string text, std::string url) {
    tf::LogInfo(text);
    tf::LogInfo(url);
    co_await tf::EndOfFrame();
    // The instance is looked up after the wait, not carried across it.
    QXVNativeShare::GetInstance().NativeShare(text, nullptr, url);
}

}  // namespace

QXVNativeShare& QXVNativeShare::GetInstance() {
    auto* existing = tf::World::Current().Root().GetInChildren<QXVNativeShare>();
    return existing ? *existing : tf::Node::Create("QXVNativeShare").Add<QXVNativeShare>();
}

void QXVNativeShare::ShareWithNative(OnShareSuccess SuccessCallBack, OnShareCancel CancelCallBack,
                                     const std::string& shareDefaultText, const std::string& shareDefaultUrl) {
    // There is one slot for each outcome, and it isn't cleared after use. A later share without
    // callbacks therefore reports to the earlier ones.
    if (SuccessCallBack) onShareSuccess = std::move(SuccessCallBack);
    if (CancelCallBack) onShareCancel = std::move(CancelCallBack);
    StartRoutine(ShareAtEndOfFrame(shareDefaultText, shareDefaultUrl));
}

void QXVNativeShare::NativeShare(const std::string& text, const std::shared_ptr<tf::Texture>&, const std::string& Url) {
    // Nothing is written there, so the share goes on without it.
    tf::Guarded("the share folder", [] { tf::files::MakeFolder(tf::Application::PersistentFolder() / "ScreenShot"); });
    if (const tf::JavaObject* activity = ActivityOrComplain())
        activity->Call("shareMsg", {"activityTitle", text, Url, ""});
}

void QXVNativeShare::OnNativeShareSuccess(const std::string& result) {
    tf::LogInfo(result);
    tf::CallCopy(onShareSuccess, result);
}

void QXVNativeShare::OnNativeShareCancel(const std::string& result) {
    tf::LogInfo(result);
    tf::CallCopy(onShareCancel, result);
}

bool QXVNativeShare::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "OnNativeShareSuccess") {
        OnNativeShareSuccess(argument);
    } else if (method == "OnNativeShareCancel") {
        OnNativeShareCancel(argument);
    } else {
        // False tells the caller that this component doesn't handle the message.
        return false;
    }
    return true;
}
