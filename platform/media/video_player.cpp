/*
 * Loads a VideoFile on a thread of its own and plays it as a quad that fills the view, with sound.
 * Prepare starts the reader, OnUpdate polls its future and then moves the position on, and Draw
 * decodes the frame for that position. The sound runs by itself once started, so a change of state
 * or speed, or a seek, goes through RestartSound, which stops it and, while playing, starts it
 * again from the current position.
 */
#include "platform/media/video_player.h"

#include "platform/host/screen.h"
#include "platform/media/audio_source.h"
#include "platform/media/video_file.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/texture.h"
#include "platform/scene/fields.h"

namespace tf {
namespace {

constexpr int kOutermostOrder = 1'000'000;
constexpr float kFastest = 10.0f;

}  // namespace

VideoPlayer::VideoPlayer() {
    SetOnFarPlane(true);
}

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetOnFarPlane(bool far) {
    sortingOrder = far ? -kOutermostOrder : kOutermostOrder;
}

void VideoPlayer::SetSpeed(float speed) {
    speed_ = std::clamp(speed, 0.0f, kFastest);
    RestartSound();
}

void VideoPlayer::Prepare() {
    Stop();
    std::packaged_task read(
        [from = url](const std::stop_token& stop) { return std::make_unique<VideoFile>(from, stop); });
    // The future is taken before the task moves into the thread. An exception from VideoFile waits
    // in it until FinishPreparing, and the jthread passes its own stop token to the task.
    preparation_ = read.get_future();
    reader_ = std::jthread(std::move(read));
}

void VideoPlayer::Play() {
    if (!file_ || IsPlaying()) return;
    if (state_ == State::Ended) position_ = 0.0;
    state_ = State::Playing;
    startPending_ = true;
    RestartSound();
}

void VideoPlayer::Pause() {
    if (!IsPlaying()) return;
    state_ = State::Paused;
    RestartSound();
}

void VideoPlayer::Seek(double seconds) {
    if (!file_) return;
    position_ = std::clamp(seconds, 0.0, file_->Seconds());
    if (state_ == State::Ended) state_ = State::Paused;
    RestartSound();
}

void VideoPlayer::Stop() {
    // Assigning an empty jthread asks the reader to stop and waits until it has ended.
    reader_ = {};
    preparation_ = {};
    file_.reset();
    texture_.reset();
    state_ = State::Idle;
    position_ = 0.0;
    shownFrame_ = -1;
    startPending_ = false;
    RestartSound();
}

void VideoPlayer::Draw(DrawList& list) {
    if (!file_ || state_ == State::Idle) return;
    // Decoded here, so that frames which nobody sees cost nothing.
    const int frame = file_->FrameAt(position_);
    if (std::exchange(shownFrame_, frame) != frame) texture_->Paste(file_->Decode(frame));

    // The picture fills the view, and what does not fit is cut off.
    const Vec2 fit = Screen::Size() / texture_->Size();
    // A 640x480 video on a 1920x1080 screen has fits of 3 and 2.25. The larger one gives
    // 1920x1440, with 180 rows cut off above and below.
    const Vec2 size = texture_->Size() * std::max(fit.x, fit.y);
    Quad quad =
        MakeQuad(Rect::Around(Screen::Size() * 0.5f, size), texture_->UvOf(Rect::Between({}, texture_->Size())));
    const Camera& viewer = *list.CurrentCamera();
    for (Vertex& corner : quad) {
        corner.position = viewer.ScreenToWorldPoint({Vec2(corner.position), (viewer.nearClip + viewer.farClip) * 0.5f});
    }
    list.Draw(quad, Mat4(1.0f), {.texture = texture_.get()});
}

bool VideoPlayer::IsDrawnBy(const Camera* viewer) const {
    return viewer && viewer == (camera ? camera.Get() : Camera::Main());
}

void VideoPlayer::Fields(FieldList& fields) {
    Renderer::Fields(fields);
    fields("url", url)("camera", camera)("audioSource", audioSource)("loop", loop);
}

void VideoPlayer::OnUpdate() {
    if (preparation_.valid() && preparation_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        FinishPreparing();
    }
    if (direct_) direct_->volume = directVolume;
    if (std::exchange(startPending_, false)) {
        started();
    } else if (IsPlaying()) {
        Advance();
    }
}

void VideoPlayer::OnDisable() {
    Renderer::OnDisable();
    Stop();
}

void VideoPlayer::FinishPreparing() {
    try {
        file_ = preparation_.get();
    } catch (const std::exception& error) {
        return failed(url + ": " + error.what());
    }
    texture_ = std::make_shared<Texture>(Picture(file_->Width(), file_->Height()));
    prepared();
}

void VideoPlayer::Advance() {
    position_ = std::min(position_ + Time().unscaledDelta * speed_, file_->Seconds());
    if (position_ < file_->Seconds()) return;
    // Set before Play, which does nothing while playing and rewinds only from Ended. Play also
    // makes `started` due again, so a looping video raises it on each round.
    state_ = State::Ended;
    if (loop) Play();
    RestartSound();
    ended();
}

void VideoPlayer::RestartSound() {
    if (sounding_) std::exchange(sounding_, nullptr)->Stop();
    // Playing implies that there is a file, so that test must stand before the one that uses it.
    if (!IsPlaying() || !file_->Sound() || speed_ == 0.0f) return;
    if (!audioSource && !direct_) direct_ = Node::Create("video sound", &node()).Add<AudioSource>();
    if (direct_) direct_->volume = directVolume;
    sounding_ = audioSource ? audioSource : direct_;
    sounding_->clip = file_->Sound();
    // The pitch follows the speed, so that the sound keeps pace with the picture.
    sounding_->pitch = speed_;
    sounding_->PlayFrom(static_cast<float>(position_));
}

}  // namespace tf
