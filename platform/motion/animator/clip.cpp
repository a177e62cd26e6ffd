/*
 * Turns the JSON of a clip into tracks, one for each part and property named in a label, and plays
 * them back onto poses. The constructor takes the length first, because lists of keys are spread
 * over it and events are checked against it. Sample folds the value of each track into the poses
 * it is given, so these must hold the rest poses again before each call. EventsBetween works on
 * its own from the sorted events and needs no Sample before it. CrossFade keeps the poses it was
 * started with and blends them into freshly sampled ones, so it is applied after Sample.
 */
#include "platform/motion/animator/clip.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/render/sprite.h"
#include "platform/scene/fields.h"

namespace tf {
namespace {

// However many runs of a loop a frame spans, the events of only so many are raised.
constexpr double kMostRunsReported = 4;

// Stored as 1 or 0 so that a flag fits the same Vec4 as other keys; "active" turns it back with a
// test against 0.5.
Vec4 ReadFlagKey(const Json& json) {
    return Vec4(json.AsBool() ? 1.0f : 0.0f);
}

}  // namespace

struct Clip::Property {
    std::string_view name;
    Aspects aspect;
    // Both are null for the sprite, whose keys refer to the clip.
    Vec4 (*read)(const Json&);
    void (*apply)(Pose&, Vec4);
};

Pose Mix(const Pose& from, Pose to, float t) {
    to.position = Lerp(from.position, to.position, t);
    to.rotation = Lerp(from.rotation, to.rotation, t);
    to.scale = Lerp(from.scale, to.scale, t);
    to.color = Lerp(from.color, to.color, t);
    to.alpha = Lerp(from.alpha, to.alpha, t);
    return to;
}

Clip::Clip(const Json& json, const FindPart& findPart) {
    if (const auto length = json.Find("length")) length_ = length->AsFloat();
    if (length_ < 0.0f) json.Fail("the length is negative");
    // The ease of the clip is only a default: one in a label such as "arm.x OutBack" replaces it
    // for that label, and one in a key's name replaces that in turn.
    const auto ease = json.Find("ease");
    if (const auto keys = json.Find("keys")) {
        for (const auto& [label, value] : keys->Members()) {
            ReadTracks(label, value, ease ? ease->AsEnum<Ease>() : Ease::Linear, findPart);
        }
    }
    if (const auto events = json.Find("events")) {
        for (const Json& event : events->Items()) ReadEvent(event);
    }
    // Stable, so events at the same time keep the order they were written in. EventsBetween relies
    // on this order and does not sort.
    std::ranges::stable_sort(events_, {}, &ClipEvent::time);
}

const Clip::Property& Clip::PropertyNamed(std::string_view name, const Json& where) {
    // Tracks keep pointers into this table, so it has to be static. Position and rotation keys add
    // to the pose and scale keys multiply it, so they are relative to the rest pose and tracks
    // combine: "scale" 2 with "scaleX" 1.5 gives 3 times the width. Color, alpha and active
    // replace what was there, so the later track wins.
    static constexpr Property kProperties[] = {
        {"position", kPositionAspect, ReadVec2Key, [](Pose& pose, Vec4 key) { pose.position += Vec2(key); }},
        {"x", kPositionAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.position.x += key.x; }},
        {"y", kPositionAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.position.y += key.x; }},
        {"rotation", kRotationAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.rotation += key.x; }},
        {"scale", kScaleAspect, ReadVec2Key, [](Pose& pose, Vec4 key) { pose.scale *= Vec2(key); }},
        {"scaleX", kScaleAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.scale.x *= key.x; }},
        {"scaleY", kScaleAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.scale.y *= key.x; }},
        {"color", kColorAspect, ReadColorKey, [](Pose& pose, Vec4 key) { pose.color = ToColor(key); }},
        {"alpha", kAlphaAspect, ReadNumberKey, [](Pose& pose, Vec4 key) { pose.alpha = Clamp01(key.x); }},
        {"active", kActiveAspect, ReadFlagKey, [](Pose& pose, Vec4 key) { pose.active = key.x > 0.5f; }},
        {"sprite", kSpriteAspect, nullptr, nullptr},
    };
    const Property* property = std::ranges::find(kProperties, name, &Property::name);
    if (property == std::end(kProperties)) where.Fail("unknown property \"" + std::string(name) + '"');
    return *property;
}

void Clip::ReadTracks(std::string_view label, const Json& json, Ease ease, const FindPart& findPart) {
    // "arm,leg.rotation OutBack" splits at the last dot into the parts "arm,leg" and the rest;
    // TakeEase then cuts the rest down to "rotation", which must happen before the name is looked
    // up.
    const size_t dot = label.rfind('.');
    const std::string_view parts = dot == std::string_view::npos ? "" : label.substr(0, dot);
    std::string_view name = dot == std::string_view::npos ? label : label.substr(dot + 1);
    ease = TakeEase(name, ease, json);
    const Property& property = PropertyNamed(name, json);
    // Flags and sprite indices cannot be blended: halfway between sprites 0 and 2 would lie sprite
    // 1. This comes before the keys are built, as Step also changes how a list is spaced.
    if (property.aspect & (kActiveAspect | kSpriteAspect)) ease = Ease::Step;

    // The key of a sprite is its index in sprites_, so the first one read gets 0. A JSON null
    // takes a slot too, and that key clears the sprite.
    const auto readSprite = [this](const Json& reference) {
        sprites_.push_back(reference.IsNull() ? nullptr : ReadAsset<Sprite>(reference));
        return Vec4(static_cast<float>(sprites_.size() - 1));
    };
    const Keys keys(json, length_, ease, property.read ? Keys::ReadValue(property.read) : readSprite);
    for (const std::string& partName : Split(parts, ',')) {
        const size_t part = findPart(partName, json);
        tracks_.push_back({part, &property, keys});
        // Grows to reach the highest part seen; parts skipped on the way get 0, meaning that no
        // track touches them.
        aspects_.resize(std::max(aspects_.size(), part + 1));
        aspects_[part] |= property.aspect;
    }
}

void Clip::ReadEvent(const Json& json) {
    const std::vector<Json> items = json.Items();
    if (items.size() != 2 && items.size() != 3) json.Fail("expected [time, name] or [time, name, argument]");
    const float time = items[0].AsFloat();
    // Both ends are allowed, so an event may sit at 0 or exactly at the length.
    if (time < 0.0f || time > length_) json.Fail("the event lies outside the clip");
    events_.push_back({time, items[1].AsString(), items.size() == 3 ? items[2].AsString() : ""});
}

void Clip::Sample(double time, bool loop, std::span<Pose> poses) const {
    // The remainder is taken in double and only then narrowed, so a loop that has run for long
    // keeps its precision. At 7.5 s a clip of 2 s is at 1.5. A length of 0 is kept away from fmod,
    // which would answer NaN.
    const auto timeInRun = static_cast<float>(loop && length_ > 0.0f ? std::fmod(time, length_) : time);
    for (const Track& track : tracks_) {
        const Vec4 key = track.keys.At(std::min(timeInRun, length_));
        if (track.property->apply) {
            track.property->apply(poses[track.part], key);
        } else {
            poses[track.part].sprite = sprites_.at(static_cast<size_t>(key.x));
        }
    }
}

std::vector<ClipEvent> Clip::EventsBetween(double from, double to, bool loop) const {
    std::vector<ClipEvent> passed;
    if (events_.empty()) return passed;
    // Walks the run that holds `to` and up to four before it, oldest first. With length 2 and an
    // event at 0.5, the span from 1.9 to 4.6 has lastRun 2 and finds the event at 2.5 and 4.5, but
    // not at 0.5.
    const double lastRun = loop && length_ > 0.0f ? std::floor(to / length_) : 0.0;
    for (double back = std::min(lastRun, kMostRunsReported); back >= 0; --back) {
        for (const ClipEvent& event : events_) {
            const double time = (lastRun - back) * length_ + event.time;
            // Open at `from` and closed at `to`, so calls that pass the last `to` as the next
            // `from` do not raise an event twice.
            if (time > from && time <= to) passed.push_back(event);
        }
    }
    return passed;
}

void CrossFade::Start(std::vector<Pose> from, float seconds) {
    from_ = std::move(from);
    // Both start equal, so a fade of 0 seconds is not running and Apply returns before it would
    // divide by 0.
    duration_ = left_ = seconds;
}

void CrossFade::Apply(std::span<Pose> poses) const {
    if (!IsRunning()) return;
    // Poses beyond the shorter of the two lists stay as sampled. With 0.1 s left of 0.4 s, the new
    // pose counts for 0.75.
    for (size_t i = 0; i < std::min(poses.size(), from_.size()); ++i) {
        poses[i] = Mix(from_[i], poses[i], 1.0f - left_ / duration_);
    }
}

}  // namespace tf
