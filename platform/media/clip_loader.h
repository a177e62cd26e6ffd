// Unzips and decodes sounds out of bundle files on a thread of its own, so that no frame waits for a sound:
//
//     loader.Request(bundle->File(), "sfx_bomb");
//     ...                                                  // a frame or more later
//     for (ClipLoader::Done& done : loader.TakeDone()) ...
//
// Request and TakeDone belong to the thread that made the loader; what TakeDone hands over is that thread's from then
// on.
#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tf {

class AudioClip;

class ClipLoader {
public:
    struct Done {
        std::string name;
        std::shared_ptr<AudioClip> clip;  // null when it failed
        std::string error;
    };

    ClipLoader();
    // Waits for the sound being decoded; what is still asked for is dropped.
    ~ClipLoader();
    ClipLoader(const ClipLoader&) = delete;
    ClipLoader& operator=(const ClipLoader&) = delete;

    // `name` is the entry's without its extension, in any case.
    void Request(std::filesystem::path bundle, std::string name);
    // The sounds decoded since the last call, in the order in which they were asked for.
    std::vector<Done> TakeDone();
    // The same, once every sound asked for is decoded.
    std::vector<Done> AwaitDone();
    // Asked for and not yet taken.
    bool Busy() const;

private:
    struct Job {
        std::filesystem::path bundle;
        std::string name;
    };

    void Work(const std::stop_token& stop);

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable finished_;
    std::deque<Job> jobs_;
    std::vector<Done> done_;
    size_t asked_ = 0;  // of what is not yet taken
    std::jthread worker_;
};

}  // namespace tf
