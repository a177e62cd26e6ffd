// Plays a video across a camera's whole view, behind or in front of all else that the camera shows.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/render/renderer.h"

namespace tf {

class AudioSource;
class Texture;
class VideoFile;

// The events are raised in the player's update.
class VideoPlayer final : public Renderer {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;
    // Null: the main camera.
    Handle<Camera> camera;
    // Takes the sound track. Without one the player sounds by itself, at `directVolume`.
    Handle<AudioSource> audioSource;
    float directVolume = 1.0f;
    bool loop = false;

    Event<> prepared;
    Event<> started;
    Event<> ended;
    Event<const std::string&> failed;

    void SetOnFarPlane(bool far);
    float Speed() const { return speed_; }
    // From 0 to 10.
    void SetSpeed(float speed);

    // Drops the current video and begins to read `url`.
    void Prepare();
    // These three do nothing unless it is prepared. After the end, playing starts over.
    void Play();
    void Pause();
    void Seek(double seconds);
    // It must be prepared again afterwards.
    void Stop();

    bool IsPrepared() const { return file_ != nullptr; }
    bool IsPlaying() const { return state_ == State::Playing; }
    bool IsPaused() const { return state_ == State::Paused; }
    double Position() const { return position_; }
    // Null unless it is prepared.
    const VideoFile* File() const { return file_.get(); }

    void Draw(DrawList& list) override;
    bool IsDrawnBy(const Camera* viewer) const override;
    void Fields(FieldList& fields) override;

private:
    enum class State { Idle, Playing, Paused, Ended };

    void OnUpdate() override;
    void OnDisable() override;

    void FinishPreparing();
    void Advance();
    void RestartSound();

    std::unique_ptr<VideoFile> file_;
    std::shared_ptr<Texture> texture_;
    Handle<AudioSource> sounding_;
    Handle<AudioSource> direct_;
    State state_ = State::Idle;
    double position_ = 0.0;
    float speed_ = 1.0f;
    int shownFrame_ = -1;
    bool startPending_ = false;
    std::future<std::unique_ptr<VideoFile>> preparation_;
    std::jthread reader_;
};

}  // namespace tf
