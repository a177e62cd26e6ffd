// Plays a video from a URL as a camera's background.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/event.h"
#include "platform/scene/event_list.h"

namespace tf {
class AudioSource;
class Camera;
class VideoPlayer;
}  // namespace tf

class BackgroudVideoController final : public tf::Component {
public:
    bool StartAfterPreparation = true;
    // Each is raised after the messages that a scene wires to it.
    tf::Event<> OnPrepared;
    tf::Event<> OnStartedPlaying;
    tf::Event<> OnFinishedPlaying;

    // Whole seconds.
    uint64_t Duration() const;
    uint64_t Time() const;
    // The position over the whole-second duration, so it can pass 1 near the end; 0 while that is 0.
    float NormalizedTime() const;
    bool IsPrepared() const;
    bool IsPlaying() const;
    float Volume() const;
    void SetVolume(float volume);

    // A null camera is the main one.
    void SetCameraRenderMode(tf::Handle<tf::Camera> camera, bool isCameraFarPlane);
    void PrepareForUrl(const std::string& url);
    // Prepares first when it must.
    void Play();
    void Pause();
    void Stop();
    void SetPlaybackSpeed(float speed);
    // `time` is a share of the duration.
    void Seek(float time);
    // A rich-text report.
    std::string GetVideoInfos() const;

    void Fields(tf::FieldList& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void CompletePreparation();
    std::string FrameOfCount() const;

    tf::Handle<tf::VideoPlayer> videoPlayer_;
    tf::Handle<tf::AudioSource> audioSource_;
    tf::EventList onPrepared_;
    tf::EventList onStartedPlaying_;
    tf::EventList onFinishedPlaying_;
};
