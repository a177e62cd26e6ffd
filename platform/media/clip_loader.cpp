/*
 * Decodes sounds on one worker thread. Request queues a job and counts it in asked_, Work turns
 * jobs into results one at a time, and TakeDone or AwaitDone hands the results over and lowers the
 * count. One mutex guards all three, and a failure comes back as a result with an error text.
 */
#include "platform/media/clip_loader.h"

#include <optional>

#include "platform/assets/archive.h"
#include "platform/base/text.h"
#include "platform/media/audio_clip.h"

namespace tf {
namespace {

// The worker keeps the bundle that it read last open, since a battle asks for many sounds out of one.
class OpenBundle {
public:
    ClipLoader::Done Decode(const std::filesystem::path& bundle, const std::string& name) {
        try {
            if (!archive_ || archive_->File() != bundle) archive_.emplace(bundle);
            const std::string wanted = ToLower(name) + std::string(AudioClip::kExtension);
            const std::vector<std::string>& paths = archive_->Paths();
            for (size_t index = 0; index < paths.size(); ++index) {
                // Folder and case do not matter: "sfx_bomb" matches "audio/SFX_Bomb.wav". The
                // first match wins.
                if (ToLower(FileNameOf(paths[index])) != wanted) continue;
                auto clip = AudioClip::Decode({bundle.filename().string() + "/" + paths[index], archive_->Read(index)});
                clip->name = name;
                return {name, std::move(clip), {}};
            }
            return {name, nullptr, bundle.filename().string() + " has no sound " + name};
        } catch (const std::exception& error) {
            // The next request opens its bundle afresh after any failure.
            archive_.reset();
            return {name, nullptr, error.what()};
        }
    }

private:
    // Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole path is kept.
    static std::string FileNameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

    std::optional<Archive> archive_;
};

}  // namespace

ClipLoader::ClipLoader() : worker_([this](const std::stop_token& stop) { Work(stop); }) {}

ClipLoader::~ClipLoader() {
    // Also wakes a worker that is waiting for jobs, since its wait watches the stop token.
    worker_.request_stop();
    worker_.join();
}

void ClipLoader::Request(std::filesystem::path bundle, std::string name) {
    {
        const std::scoped_lock lock(mutex_);
        jobs_.push_back({std::move(bundle), std::move(name)});
        ++asked_;
    }
    wake_.notify_one();
}

std::vector<ClipLoader::Done> ClipLoader::TakeDone() {
    const std::scoped_lock lock(mutex_);
    // With five asked for and two done, three stay counted and Busy remains true.
    asked_ -= done_.size();
    return std::exchange(done_, {});
}

std::vector<ClipLoader::Done> ClipLoader::AwaitDone() {
    std::unique_lock lock(mutex_);
    // An empty queue is not enough, because the job being decoded has already left it.
    finished_.wait(lock, [&] { return jobs_.empty() && done_.size() == asked_; });
    asked_ = 0;
    return std::exchange(done_, {});
}

bool ClipLoader::Busy() const {
    const std::scoped_lock lock(mutex_);
    return asked_ > 0;
}

void ClipLoader::Work(const std::stop_token& stop) {
    OpenBundle open;
    std::unique_lock lock(mutex_);
    // The wait returns true if jobs are left even when a stop is requested, so the second test is
    // what drops them.
    while (wake_.wait(lock, stop, [&] { return !jobs_.empty(); }) && !stop.stop_requested()) {
        const Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // Unlocked while decoding, so that Request and TakeDone need not wait for it.
        lock.unlock();
        Done done = open.Decode(job.bundle, job.name);
        lock.lock();
        done_.push_back(std::move(done));
        finished_.notify_all();
    }
}

}  // namespace tf
