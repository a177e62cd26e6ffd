/*
 * Reads the keys of one changing value into an array sorted by time, which Keys::At later walks
 * from the front. The constructor makes sure of what At needs: at least one key, and times that do
 * not go down. TakeEase serves both the names of keys here and the labels of clips.
 */
#include "platform/motion/animator/keys.h"

#include <algorithm>
#include <charconv>

namespace tf {
namespace {

float ReadTime(std::string_view text, const Json& where) {
    float time = 0.0f;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), time);
    // The whole text must be a number, so "0.3s" fails. from_chars also accepts "inf" and "nan",
    // which would upset the sorting.
    if (error != std::errc() || end != text.end() || !std::isfinite(time)) where.Fail("expected a time as the name");
    return time;
}

}  // namespace

Keys::Keys(const Json& json, float length, Ease ease, const ReadValue& readValue) {
    std::vector<Key> keys;
    if (json.IsObject()) {
        for (const auto& [name, value] : json.Members()) {
            std::string_view label = name;
            // Must come before ReadTime, as it shortens "0.3 OutBack" to the "0.3" that can be
            // read as a time.
            const Ease ownEase = TakeEase(label, ease, value);
            keys.push_back({ReadTime(label, value), readValue(value), ownEase});
        }
        std::ranges::stable_sort(keys, {}, &Key::time);
    } else {
        const std::vector<Json> values = json.IsArray() ? json.Items() : std::vector{json};
        const auto count = static_cast<float>(values.size());
        // Five values over 2 s lie 0.5 s apart, the last one at the end; with Step each lasts 0.4
        // s. The floor of 1 keeps a single value from dividing by 0.
        const float interval = length / std::max(ease == Ease::Step ? count : count - 1, 1.0f);
        for (const Json& value : values) {
            keys.push_back({interval * static_cast<float>(keys.size()), readValue(value), ease});
        }
    }
    if (keys.empty()) json.Fail("expected at least one key");
    count_ = keys.size();
    const std::shared_ptr<Key[]> shared = std::make_shared<Key[]>(count_);
    std::ranges::copy(keys, shared.get());
    shared_ = shared;
}

Ease TakeEase(std::string_view& label, Ease fallback, const Json& where) {
    const size_t blank = label.rfind(' ');
    if (blank == std::string_view::npos) return fallback;
    const std::string name(label.substr(blank + 1));
    const std::optional<Ease> ease = EnumNamed<Ease>(name);
    if (!ease) where.Fail("unknown ease \"" + name + '"');
    label = label.substr(0, blank);
    return *ease;
}

Vec4 ReadNumberKey(const Json& json) {
    return Vec4(json.AsFloat());
}

Vec4 ReadVec2Key(const Json& json) {
    return {json.AsVec2(), 0.0f, 0.0f};
}

Vec4 ReadColorKey(const Json& json) {
    const Color color = json.AsColor();
    return {color.r, color.g, color.b, color.a};
}

}  // namespace tf
