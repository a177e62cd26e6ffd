// Keyframed motion of named parts: the nodes of an animator, or the bones of a skeleton. See docs/animation.md.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/motion/animator/keys.h"

namespace tf {

class Sprite;

struct Pose {
    Vec2 position{0.0f};
    float rotation = 0.0f;
    Vec2 scale{1.0f};
    Color color;
    float alpha = 1.0f;
    bool active = true;
    std::shared_ptr<Sprite> sprite;
};

// Sprite and active flag do not blend: they are those of `to`.
Pose Mix(const Pose& from, Pose to, float t);

// A set of the things in a pose, as bits.
using Aspects = unsigned;
constexpr Aspects kPositionAspect = 1 << 0;
constexpr Aspects kRotationAspect = 1 << 1;
constexpr Aspects kScaleAspect = 1 << 2;
constexpr Aspects kColorAspect = 1 << 3;
constexpr Aspects kAlphaAspect = 1 << 4;
constexpr Aspects kActiveAspect = 1 << 5;
constexpr Aspects kSpriteAspect = 1 << 6;

struct ClipEvent {
    float time = 0.0f;
    std::string name;
    std::string argument;
};

class Clip {
public:
    // Answers the index of the part with that name.
    using FindPart = std::function<size_t(const std::string& name, const Json& where)>;

    // Reads the members "length", "ease", "keys" and "events" and leaves any others to the caller.
    Clip(const Json& json, const FindPart& findPart);

    float Length() const { return length_; }
    Aspects AspectsOf(size_t part) const { return part < aspects_.size() ? aspects_[part] : 0; }

    // Changes the parts' rest poses into their poses `time` seconds after the clip started.
    void Sample(double time, bool loop, std::span<Pose> poses) const;
    // In order, those after `from` and up to `to`. A negative `from` includes the very start.
    std::vector<ClipEvent> EventsBetween(double from, double to, bool loop) const;

private:
    struct Property;
    struct Track {
        size_t part = 0;
        const Property* property = nullptr;
        Keys keys;
    };

    static const Property& PropertyNamed(std::string_view name, const Json& where);
    void ReadTracks(std::string_view label, const Json& json, Ease ease, const FindPart& findPart);
    void ReadEvent(const Json& json);

    float length_ = 0.0f;
    std::vector<Track> tracks_;
    std::vector<Aspects> aspects_;
    std::vector<std::shared_ptr<Sprite>> sprites_;  // sprite keys are indices into this
    std::vector<ClipEvent> events_;
};

// Fades from the poses that were showing when a clip was replaced.
class CrossFade {
public:
    void Start(std::vector<Pose> from, float seconds);
    void Stop() { left_ = 0.0f; }
    void Advance(float seconds) { left_ -= seconds; }
    bool IsRunning() const { return left_ > 0.0f; }
    void Apply(std::span<Pose> poses) const;

private:
    std::vector<Pose> from_;
    float duration_ = 0.0f;
    float left_ = 0.0f;
};

}  // namespace tf
