/*
 * Drives a video player with an audio source and passes the player's signals on to listeners.
 * Preparing a URL comes first; the player's prepared signal then leads to CompletePreparation(),
 * which connects the sound and may start playing. The handlers are added in OnEnable() and taken
 * off in OnDisable(), so a preparation that ends while the component is disabled starts nothing
 * here.
 */
#include "client/shell/media/backgroud_video_controller.h"

#include <fmt/core.h>

#include "platform/media/audio_source.h"
#include "platform/media/video_file.h"
#include "platform/media/video_player.h"

uint64_t BackgroudVideoController::Duration() const {
    // The file is read only once prepared. A length of 90.7 s gives 90.
    return IsPrepared() ? static_cast<uint64_t>(videoPlayer_->File()->Seconds()) : 0;
}

uint64_t BackgroudVideoController::Time() const {
    return static_cast<uint64_t>(videoPlayer_->Position());
}

float BackgroudVideoController::NormalizedTime() const {
    return Duration() > 0 ? static_cast<float>(videoPlayer_->Position() / static_cast<double>(Duration())) : 0.0f;
}

bool BackgroudVideoController::IsPrepared() const {
    return videoPlayer_->IsPrepared();
}

bool BackgroudVideoController::IsPlaying() const {
    return videoPlayer_->IsPlaying();
}

float BackgroudVideoController::Volume() const {
    return audioSource_ ? audioSource_->volume : videoPlayer_->directVolume;
}

// Both arms are lvalues, so the conditional picks where the clamped value is written, the same
// place that Volume() reads; 1.5 is stored as 1.
void BackgroudVideoController::SetVolume(float volume) {
    (audioSource_ ? audioSource_->volume : videoPlayer_->directVolume) = tf::Clamp01(volume);
}

void BackgroudVideoController::SetCameraRenderMode(tf::Handle<tf::Camera> camera, bool isCameraFarPlane) {
    videoPlayer_->camera = std::move(camera);
    videoPlayer_->SetOnFarPlane(isCameraFarPlane);
}

void BackgroudVideoController::PrepareForUrl(const std::string& url) {
    videoPlayer_->url = url;
    videoPlayer_->Prepare();
}

void BackgroudVideoController::Play() {
    // This only asks for preparation; CompletePreparation() calls Play() again if
    // StartAfterPreparation is set.
    if (!IsPrepared()) return videoPlayer_->Prepare();
    videoPlayer_->Play();
    tf::LogInfo("[video] play. url: " + videoPlayer_->url);
}

void BackgroudVideoController::Pause() {
    videoPlayer_->Pause();
    tf::LogInfo("[video] pause.");
}

void BackgroudVideoController::Stop() {
    // Paused is tested separately so that a paused video is stopped whatever IsPlaying() says of
    // it.
    if (!IsPlaying() && !videoPlayer_->IsPaused()) return;
    videoPlayer_->Stop();
    tf::LogInfo("[video] stop.");
}

void BackgroudVideoController::SetPlaybackSpeed(float speed) {
    videoPlayer_->SetSpeed(speed);
}

void BackgroudVideoController::Seek(float time) {
    // The share is taken of whole seconds: in a video of 90.7 s, 0.5 seeks to 45 s and 1 to 90 s.
    // Before preparation the duration is 0, and so is the target.
    videoPlayer_->Seek(tf::Clamp01(time) * static_cast<double>(Duration()));
}

std::string BackgroudVideoController::GetVideoInfos() const {
    if (!videoPlayer_) return {};
    const tf::VideoFile* file = videoPlayer_->File();
    const uint64_t length = Duration();
    // The length is split into hours, minutes and seconds: 3725 s prints as 01:02:05. Hours wrap
    // at 24.
    return fmt::format(
        "<b>video</b>:\n"
        "<b>url</b>: {}\n"
        "<b>width</b>: {}\n"
        "<b>height</b>: {}\n"
        "<b>length</b>: {:02}:{:02}:{:02}\n"
        "<b>speed</b>: {}\n"
        "<b>loop</b>: {}\n"
        "<b>playtime</b>: {:.1f}\n"
        "<b>frame</b>: {}\n",
        videoPlayer_->url, file ? file->Width() : 0, file ? file->Height() : 0, length / 3600 % 24, length / 60 % 60,
        length % 60, videoPlayer_->Speed(), videoPlayer_->loop, videoPlayer_->Position(), FrameOfCount());
}

void BackgroudVideoController::Fields(tf::FieldList& fields) {
    fields("startAfterPreparation", StartAfterPreparation)("videoPlayer", videoPlayer_)("audioSource", audioSource_);
    fields("onPrepared", onPrepared_)("onStartedPlaying", onStartedPlaying_)("onFinishedPlaying", onFinishedPlaying_);
}

void BackgroudVideoController::OnCreate() {
    // Handles that are already set are kept. OnEnable() uses videoPlayer_ without a test, so it
    // has to be set by then.
    if (!videoPlayer_) videoPlayer_ = node().GetOrAdd<tf::VideoPlayer>();
    if (!audioSource_) audioSource_ = node().GetOrAdd<tf::AudioSource>();
    videoPlayer_->loop = false;
}

void BackgroudVideoController::OnEnable() {
    // Each handler is added under `this`, the key by which OnDisable() removes it.
    videoPlayer_->prepared.Add(this, [this] { CompletePreparation(); });
    videoPlayer_->started.Add(this, [this] {
        tf::LogInfo("[video] started.");
        onStartedPlaying_.Invoke();
        OnStartedPlaying();
    });
    videoPlayer_->ended.Add(this, [this] {
        tf::LogInfo("[video] end. " + FrameOfCount());
        onFinishedPlaying_.Invoke();
        OnFinishedPlaying();
    });
    videoPlayer_->failed.Add(this, [this](const std::string& message) {
        tf::LogError(fmt::format("[video] error: {0} .info:{1}", message, FrameOfCount()));
    });
}

void BackgroudVideoController::OnDisable() {
    if (!videoPlayer_) return;
    videoPlayer_->prepared.Remove(this);
    videoPlayer_->started.Remove(this);
    videoPlayer_->ended.Remove(this);
    videoPlayer_->failed.Remove(this);
}

void BackgroudVideoController::CompletePreparation() {
    tf::LogInfo("[video] on prepare complete.");
    onPrepared_.Invoke();
    OnPrepared();
    // A listener may have moved on to another video.
    if (!IsPrepared()) return;
    // Done before Play() below; a file without sound leaves the player's audioSource as it was.
    if (videoPlayer_->File()->Sound()) videoPlayer_->audioSource = audioSource_;
    if (StartAfterPreparation) Play();
}

std::string BackgroudVideoController::FrameOfCount() const {
    const tf::VideoFile* file = videoPlayer_->File();
    // Without a file this gives 0/0, so the error handler can call it even when nothing was
    // opened.
    return fmt::format("{}/{}", file ? file->FrameAt(videoPlayer_->Position()) : 0, file ? file->FrameCount() : 0);
}
