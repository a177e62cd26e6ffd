// Shows a player's picture on the image of its node. Each picture is downloaded once and then kept in "ImageCache".
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace tf {
struct Picture;
}

class ProfilePicture final : public tf::Component {
public:
    // Without a URL, asks the social network for the user whose id is the node's name. A nameless node does nothing.
    // Of several calls only the latest sets the image.
    void GetPicture(const std::optional<std::string>& download_url);

private:
    void OnCreate() override;

    // An empty `cacheFile` is not written.
    tf::Routine DownloadPicture(std::string url, std::filesystem::path cacheFile, int call);
    bool LoadLocal(const std::filesystem::path& cacheFile);
    void Show(tf::Picture picture);

    std::filesystem::path folder_;
    int latestCall_ = 0;
};
