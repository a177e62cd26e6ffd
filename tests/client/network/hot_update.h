// A hot update served from the tiny shipped game's own sets: publishing one, and following the update's states.
#pragma once

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "platform/crypto/md5.h"
#include "tests/client/network/network_test.h"

namespace testing_support {

class HotUpdate : public NetworkTest {
protected:
    using json = nlohmann::json;

    std::string Published(const std::string& file) { return ReadFile(game.folder / "www" / file); }

    // Adds a file to the manifest of the set published as `name`, and serves it.
    void AddFile(json& manifest, const std::string& name, const std::string& key, const std::string& content) {
        manifest["assets"].push_back({{"key", key}, {"md5", tf::Md5Hex(content)}, {"size", content.size()}});
        server.Serve("/" + name + "/" + key, {content});
    }

    // How often the update has entered the state.
    long Entered(const std::string& state) const {
        return std::ranges::count_if(log.lines, [&](const std::string& line) {
            return line.ends_with("[res_up] change to update state:" + state);
        });
    }

    // Frames until the update has entered the state. As in Outcome, each waits for the worker.
    int FramesUntil(const std::string& state) {
        int frames = 0;
        for (; Entered(state) == 0 && frames < 2000 && WorkerCaughtUp(); ++frames) Frames(1);
        return frames;
    }

    // Every file of the persistent folder but the update's own, with the hash of its bytes. The game is ended first,
    // so that the preferences are all in their file.
    std::map<std::string, std::string> Outside() {
        app.reset();
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(data.Path())) {
            const std::string name = relative(entry.path(), data.Path());
            if (!entry.is_regular_file() || name.starts_with("patches/") || name.starts_with("temp/")) continue;
            files[name] = tf::Md5Hex(ReadFile(entry.path()));
        }
        return files;
    }
};

}  // namespace testing_support
