/*
 * Takes a picture from a cache folder if it can and from the network otherwise. GetPicture turns
 * the URL into a file name and tries that file; if it is absent or cannot be decoded, a routine
 * downloads the picture. A call counter tells a late download that a newer request has taken over,
 * and it then fills the cache but leaves the image alone.
 */
#include "client/ui/avatars/profile_picture.h"

#include "client/shell/log/log.h"
#include "platform/base/text.h"
#include "platform/host/application.h"
#include "platform/host/settings.h"
#include "platform/net/web_request.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/routine.h"
#include "platform/storage/files.h"
#include "platform/ui/widgets/image.h"

void ProfilePicture::OnCreate() {
    folder_ = tf::Application::PersistentFolder() / "ImageCache";
    tf::files::MakeFolder(folder_);
}

void ProfilePicture::GetPicture(const std::optional<std::string>& download_url) {
    if (node().name.empty()) return;
    std::string url = download_url.value_or("");
    if (url.empty()) {
        url = "https://" + tf::Settings::Text("socialGraphHost", "graph.invalid") + "/" + node().name +
              "/picture?type=large";
    }
    // Raised before the cache is tried, so that a picture found there also outdates downloads
    // still under way.
    ++latestCall_;
    const std::string name = tf::ReplaceAll(url, "/", "");
    const std::filesystem::path cacheFile = tf::files::IsPlainName(name) ? folder_ / name : "";
    if (tf::files::IsFile(cacheFile) && LoadLocal(cacheFile)) return;
    StartRoutine(DownloadPicture(url, cacheFile, latestCall_));
}

bool ProfilePicture::LoadLocal(const std::filesystem::path& cacheFile) {
    tf::LogInfo("开始本地加载");
    try {
        Show(tf::DecodePicture(tf::files::Read(cacheFile)));
        return true;
    } catch (const std::exception& error) {
        tf::LogInfo(std::string("错误信息：") + error.what());
    }
    // The broken file goes, so that later calls do not fail on it again.
    tf::Guarded("dropping a broken picture", [&] { tf::files::Remove(cacheFile); });
    return false;
}

// The strings are taken by value because the routine outlives the call that starts it, where they
// are locals.
tf::Routine ProfilePicture::DownloadPicture(std::string url, std::filesystem::path cacheFile, int call) {
    tf::WebRequest request({.url = std::move(url)});
    co_await tf::Until([&] { return request.Poll(); });
    if (!request.Error().empty()) {
        tf::LogInfo("download pic error：" + request.Error());
        co_return;
    }
    try {
        const tf::Picture picture = tf::DecodePicture(request.Body());
        // Shown before the cache is written, so a failing write does not cost the player the
        // picture.
        if (call == latestCall_) Show(picture);
        if (!cacheFile.empty()) tf::files::Write(cacheFile, tf::EncodePng(picture));
    } catch (const std::exception& error) {
        Log::LogWarning(std::string("[ProfilePicture] DownloadPicture write fail, e: ") + error.what());
    }
}

void ProfilePicture::Show(tf::Picture picture) {
    tf::Image* image = node().Get<tf::Image>();
    if (!image) return;
    image->SetSprite(std::make_shared<tf::Sprite>(std::make_shared<tf::Texture>(std::move(picture)), tf::Vec2(0.0f)));
}
