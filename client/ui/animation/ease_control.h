// Easing curves as functions of elapsed time t, start value b, total change c and duration d.
#pragma once

#include <cstdint>

#include "platform/motion/ease.h"
#include "platform/scene/component.h"

// Holds no state of its own: the curves are static functions, built from two private templates
// that adapt tf::EaseCurve to the four-argument form.
class EaseControl final : public tf::Component {
    using Ease = tf::Ease;

    // The curve is a template argument, not a parameter, so that each instance has exactly the
    // signature of Function and can stand in a table. With b = 10 and c = 20, a curve that gives
    // 0.25 at this moment yields 10 + 20 * 0.25 = 15.
    template <Ease kEase>
    static float Plain(float t, float b, float c, float d) {
        // Both ends are returned without asking the curve, so they are exact whatever it gives
        // there. As this test comes before the division, a zero duration at time zero yields b.
        if (t == 0.0f) return b;
        return t == d ? b + c : b + c * tf::EaseCurve(kEase, t / d);
    }

    // Joins two curves at the middle, each covering half of the change at double speed.
    template <Ease kOut, Ease kIn>
    static float OutIn(float t, float b, float c, float d) {
        // With b = 0, c = 1, d = 1 and t = 0.75, the second curve runs from 0.5 at time 0.5;
        // quadratic ease-in gives 0.25 there, so the result is 0.5 + 0.5 * 0.25 = 0.625. At
        // exactly d / 2 the second curve starts at time 0 and returns the midpoint b + c / 2.
        return t < d / 2 ? Plain<kOut>(2 * t, b, c / 2, d) : Plain<kIn>(2 * t - d, b + c / 2, c / 2, d);
    }

public:
    enum class Method : int32_t {
        // clang-format off
        Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut,
        // From here on the order must match the table in GetEaseProgress, which is indexed by
        // distance from QuadEaseOut. A method inserted in only one of the two would shift the
        // later ones onto wrong curves.
        QuadEaseOut, QuadEaseIn, QuadEaseInOut, QuadEaseOutIn,
        ExpoEaseOut, ExpoEaseIn, ExpoEaseInOut, ExpoEaseOutIn,
        CubicEaseOut, CubicEaseIn, CubicEaseInOut, CubicEaseOutIn,
        QuartEaseOut, QuartEaseIn, QuartEaseInOut, QuartEaseOutIn,
        QuintEaseOut, QuintEaseIn, QuintEaseInOut, QuintEaseOutIn,
        CircEaseOut, CircEaseIn, CircEaseInOut, CircEaseOutIn,
        SineEaseOut, SineEaseIn, SineEaseInOut, SineEaseOutIn,
        ElasticEaseOut, ElasticEaseIn, ElasticEaseInOut, ElasticEaseOutIn,
        BounceEaseOut, BounceEaseIn, BounceEaseInOut, BounceEaseOutIn,
        BackEaseOut, BackEaseIn, BackEaseInOut, BackEaseOutIn,
        // clang-format on
    };

    // The first six methods, and numbers that are no method, are linear.
    static float GetEaseProgress(Method ease_type, float linear_progress);

    using Function = float (*)(float t, float b, float c, float d);

    // Has no special case for the ends, unlike Plain, so d must not be zero. With t = 1, b = 10, c
    // = 20 and d = 4 it gives 15.
    static float Linear(float t, float b, float c, float d) { return c * t / d + b; }
    static constexpr Function QuadEaseOut = Plain<Ease::OutQuad>;
    static constexpr Function QuadEaseIn = Plain<Ease::InQuad>;
    static constexpr Function QuadEaseInOut = Plain<Ease::InOutQuad>;
    static constexpr Function QuadEaseOutIn = OutIn<Ease::OutQuad, Ease::InQuad>;
    static constexpr Function ExpoEaseOut = Plain<Ease::OutExpo>;
    static constexpr Function ExpoEaseIn = Plain<Ease::InExpo>;
    static constexpr Function ExpoEaseInOut = Plain<Ease::InOutExpo>;
    static constexpr Function ExpoEaseOutIn = OutIn<Ease::OutExpo, Ease::InExpo>;
    static constexpr Function CubicEaseOut = Plain<Ease::OutCubic>;
    static constexpr Function CubicEaseIn = Plain<Ease::InCubic>;
    static constexpr Function CubicEaseInOut = Plain<Ease::InOutCubic>;
    static constexpr Function CubicEaseOutIn = OutIn<Ease::OutCubic, Ease::InCubic>;
    static constexpr Function QuartEaseOut = Plain<Ease::OutQuart>;
    static constexpr Function QuartEaseIn = Plain<Ease::InQuart>;
    static constexpr Function QuartEaseInOut = Plain<Ease::InOutQuart>;
    static constexpr Function QuartEaseOutIn = OutIn<Ease::OutQuart, Ease::InQuart>;
    static constexpr Function QuintEaseOut = Plain<Ease::OutQuint>;
    static constexpr Function QuintEaseIn = Plain<Ease::InQuint>;
    static constexpr Function QuintEaseInOut = Plain<Ease::InOutQuint>;
    static constexpr Function QuintEaseOutIn = OutIn<Ease::OutQuint, Ease::InQuint>;
    static constexpr Function CircEaseOut = Plain<Ease::OutCirc>;
    static constexpr Function CircEaseIn = Plain<Ease::InCirc>;
    static constexpr Function CircEaseInOut = Plain<Ease::InOutCirc>;
    static constexpr Function CircEaseOutIn = OutIn<Ease::OutCirc, Ease::InCirc>;
    static constexpr Function SineEaseOut = Plain<Ease::OutSine>;
    static constexpr Function SineEaseIn = Plain<Ease::InSine>;
    static constexpr Function SineEaseInOut = Plain<Ease::InOutSine>;
    static constexpr Function SineEaseOutIn = OutIn<Ease::OutSine, Ease::InSine>;
    // Elastic curves swing past their ends, so results can lie outside b to b + c.
    static constexpr Function ElasticEaseOut = Plain<Ease::OutElastic>;
    static constexpr Function ElasticEaseIn = Plain<Ease::InElastic>;
    static constexpr Function ElasticEaseInOut = Plain<Ease::InOutElastic>;
    static constexpr Function ElasticEaseOutIn = OutIn<Ease::OutElastic, Ease::InElastic>;
    // Bounce curves fall back on the way, so a later time can give a smaller progress.
    static constexpr Function BounceEaseOut = Plain<Ease::OutBounce>;
    static constexpr Function BounceEaseIn = Plain<Ease::InBounce>;
    static constexpr Function BounceEaseInOut = Plain<Ease::InOutBounce>;
    static constexpr Function BounceEaseOutIn = OutIn<Ease::OutBounce, Ease::InBounce>;
    // Back curves overshoot too: the ease-in first dips below the start, and the ease-out passes
    // the target before settling on it.
    static constexpr Function BackEaseOut = Plain<Ease::OutBack>;
    static constexpr Function BackEaseIn = Plain<Ease::InBack>;
    static constexpr Function BackEaseInOut = Plain<Ease::InOutBack>;
    static constexpr Function BackEaseOutIn = OutIn<Ease::OutBack, Ease::InBack>;
};
