/*
 * Computes the easing curves and lists their names. Only the ease-in of each family has a formula;
 * EaseCurve gets the out and in-out forms by mirroring and halving it. Eased wraps EaseCurve and
 * pins both ends.
 */
#include "platform/motion/ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace tf {
namespace {

constexpr float kTurn = 2 * std::numbers::pi_v<float>;
constexpr float kOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// clang-format off
constexpr std::array<const char*, static_cast<size_t>(Ease::Step) + 1> kNames = {
    "Linear",
    "InSine",    "OutSine",    "InOutSine",
    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",
    "InQuart",   "OutQuart",   "InOutQuart",
    "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",
    "InCirc",    "OutCirc",    "InOutCirc",
    "InElastic", "OutElastic", "InOutElastic",
    "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
    "Step",
};
// clang-format on

enum class Family { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Elastic, Back, Bounce };

float BounceOut(float t) {
    const auto arc = [t](float centre, float floor) {
        const float x = t - centre / 2.75f;
        // 7.5625 is 2.75 squared, so each arc reaches 1 at its edges and the pieces join without a
        // jump. The second, at t = 1 / 2.75, gives 0.5 * 0.5 + 0.75 = 1.
        return 7.5625f * x * x + floor;
    };
    if (t < 1 / 2.75f) return arc(0, 0);
    if (t < 2 / 2.75f) return arc(1.5f, 0.75f);
    if (t < 2.5f / 2.75f) return arc(2.25f, 0.9375f);
    return arc(2.625f, 0.984375f);
}

// A curve squeezed into half of an in-out swings wider, so that it looks as strong.
float EaseIn(Family family, float t, bool isHalf) {
    switch (family) {
        case Family::Sine: return 1 - std::cos(t * kTurn / 4);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        // Gives 1/1024 rather than 0 at the start, one reason why Eased pins the ends.
        case Family::Expo: return std::exp2(10 * (t - 1));
        case Family::Circ: return 1 - std::sqrt(1 - t * t);
        case Family::Elastic: {
            const float period = isHalf ? kElasticPeriod * 1.5f : kElasticPeriod;
            return std::exp2(10 * (t - 1)) * std::cos((t - 1) * kTurn / period);
        }
        case Family::Back: {
            const float overshoot = isHalf ? kOvershoot * 1.525f : kOvershoot;
            // Below 0 until t is about 0.63, which is the pull back before the move; at t = 1 the
            // overshoot cancels out and leaves 1.
            return t * t * ((overshoot + 1) * t - overshoot);
        }
        case Family::Bounce: return 1 - BounceOut(1 - t);
    }
    return t;
}

}  // namespace

float Eased(Ease ease, float progress) {
    // Tested before Step, so that Step too arrives at 1.
    if (progress >= 1) return 1;
    if (progress <= 0 || ease == Ease::Step) return 0;
    return EaseCurve(ease, progress);
}

float EaseCurve(Ease ease, float progress) {
    // Keeps numbers outside the enum from reaching the arithmetic below, which would make a family
    // that does not exist.
    if (ease <= Ease::Linear || ease >= Ease::Step) return progress;

    // Relies on Family having the order of Ease, three entries to a family. InOutCubic is 9, so
    // index 8 gives family 2, Cubic, and remainder 2, in-out.
    const int index = static_cast<int>(ease) - 1;
    const auto family = static_cast<Family>(index / 3);
    if (index % 3 == 0) return EaseIn(family, progress, false);
    // The ease-in turned half round: OutQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375.
    if (index % 3 == 1) return 1 - EaseIn(family, 1 - progress, false);
    if (progress < 0.5f) return EaseIn(family, 2 * progress, true) / 2;
    // The second half mirrors the first: InOutQuad at 0.75 is 1 - 0.5 * 0.5 / 2 = 0.875.
    return 1 - EaseIn(family, 2 - 2 * progress, true) / 2;
}

std::span<const EnumName<Ease>> NamesOf(Ease) {
    // Built once and static, so the span stays valid. Each name is paired with its position, so
    // kNames must keep the order of Ease.
    static const auto names = [] {
        std::array<EnumName<Ease>, kNames.size()> entries{};
        for (size_t i = 0; i < entries.size(); ++i) entries[i] = {kNames[i], static_cast<Ease>(i)};
        return entries;
    }();
    return names;
}

}  // namespace tf
