// A value that changes over time, as clips and particles author it.
#pragma once

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/base/json.h"
#include "platform/motion/ease.h"
#include "platform/render/lanes.h"

namespace tf {

class Keys {
public:
    using ReadValue = std::function<Vec4(const Json&)>;

    Keys() = default;
    // One value; a list of values spread evenly over `length`; or {"0": a, "0.3 OutBack": b}, where an ease shapes the
    // way to its key. With Ease::Step each value of a list lasts equally long, like the frames of a film.
    Keys(const Json& json, float length, Ease ease, const ReadValue& readValue);

    bool Empty() const { return count_ == 0; }
    // Holds the first and the last value beyond the ends. There must be a key. Inline, as particles ask each of their
    // curves in every frame; a curve has few keys, so they are searched from the first.
    Vec4 At(float time) const {
        const Key* const first = shared_.get();
        const Key* const end = first + count_;
        const Key* next = first;
        while (next != end && !(time < next->time)) ++next;
        if (next == first) return next->value;
        const Key& previous = next[-1];
        if (next == end) return previous.value;
        const float progress = (time - previous.time) / (next->time - previous.time);
        // Most ways between keys are straight, and are then Eased's without the call.
        const float eased = next->ease != Ease::Linear ? Eased(next->ease, progress)
                            : progress >= 1.0f         ? 1.0f
                            : progress <= 0.0f         ? 0.0f
                                                       : progress;
        // Lerp's sums, four at once.
        const Lanes from = LanesOf(previous.value);
        const Lanes value = from + (LanesOf(next->value) - from) * eased;
        Vec4 answer;
        std::memcpy(&answer, &value, sizeof answer);
        return answer;
    }

private:
    struct Key {
        float time = 0.0f;
        Vec4 value{0.0f};
        Ease ease = Ease::Linear;
    };

    // Never changed once made, so copies share them: the particle systems copied from one template then read the
    // same few keys, which stay in the cache, in place of a copy each of their own.
    std::shared_ptr<const Key[]> shared_;
    size_t count_ = 0;
};

// Takes the " OutBack" off the end of `label` and answers that ease, or else `fallback`. Errors name `where`.
Ease TakeEase(std::string_view& label, Ease fallback, const Json& where);

Vec4 ReadNumberKey(const Json& json);
Vec4 ReadVec2Key(const Json& json);
Vec4 ReadColorKey(const Json& json);

inline Color ToColor(Vec4 key) {
    return {key.x, key.y, key.z, key.w};
}

}  // namespace tf
