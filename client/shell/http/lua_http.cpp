/*
 * Makes the download manager and its tasks usable from Lua. A script takes the manager from
 * Instance, gets a task from AddDownload, subscribes to its events and then starts it. The quoted
 * names are what scripts use, so they must stay as they are when a C++ member is renamed.
 */
#include "client/shell/http/download_mgr.h"
#include "client/shell/lua_shell.h"
#include "platform/script/binder.h"

// The task's expectedLength is not bound, so a script cannot set it through this class.
void BindDownloads(tf::LuaModule& lua) {
    lua.Class<DownloadTask>("DownloadTask")
        .Constructor<>()
        .Constructor<std::string, std::string>()
        .Field("DowndloadUrl", &DownloadTask::DowndloadUrl)
        .Field("LocalFilePath", &DownloadTask::LocalFilePath)
        .Field("MaxRetryCount", &DownloadTask::MaxRetryCount)
        .Property("IsComplete", &DownloadTask::IsComplete)
        .Property("IsDownloading", &DownloadTask::IsDownloading)
        .Property("IsWaitForRetry", &DownloadTask::IsWaitForRetry)
        .Property("CanRetry", &DownloadTask::CanRetry)
        .Property("DownloadContentLength", &DownloadTask::DownloadContentLength)
        .Property("DownloadedBytes", &DownloadTask::DownloadedBytes)
        .Property("DownloadedProgress", &DownloadTask::DownloadedProgress)
        .Event("OnProgress", &DownloadTask::OnProgress)
        .Event("OnComplete", &DownloadTask::OnComplete)
        .Method("Start", &DownloadTask::Start)
        .Method("Stop", &DownloadTask::Stop)
        .Method("Retry", &DownloadTask::Retry)
        .Method("Dispose", &DownloadTask::Dispose);

    using Text = std::optional<std::string>;
    // AddDownload is bound through a lambda, so that a null argument becomes the empty text, which
    // it answers with null instead of a task. No constructor is bound: scripts share the one
    // instance.
    lua.Class<DownloadMgr, tf::Component>("DownloadMgr")
        .StaticProperty("Instance", &DownloadMgr::Instance)
        .Method("AddDownload", [](DownloadMgr& self, const Text& url,
                                  const Text& path) { return self.AddDownload(url.value_or(""), path.value_or("")); })
        .Method("GetDownload", &DownloadMgr::GetDownload)
        .Method("RemoveDownload", &DownloadMgr::RemoveDownload)
        .Method("AddToPendingDownloading", &DownloadMgr::AddToPendingDownloading)
        .Method("CanStartDownloadImmediately", &DownloadMgr::CanStartDownloadImmediately);
}
