/*
 * Turns an easing method and a linear progress into eased progress, by using the method's number
 * as an index into a table of curve functions.
 */
#include "client/ui/animation/ease_control.h"

#include <iterator>

float EaseControl::GetEaseProgress(Method ease_type, float linear_progress) {
    // clang-format off
    static constexpr Function kCurves[] = {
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
    };
    // clang-format on
    const int64_t index = static_cast<int64_t>(ease_type) - static_cast<int64_t>(Method::QuadEaseOut);
    // Counting starts at QuadEaseOut: CubicEaseIn is 15, less 6 gives 9, its place in the table.
    // Linear gives -6 and falls out here. The 64-bit subtraction cannot overflow for any method
    // number.
    if (index < 0 || index >= std::ssize(kCurves)) return linear_progress;
    // Start 0, change 1 and duration 1 make the elapsed time the progress itself; it is not
    // clamped.
    return kCurves[index](linear_progress, 0.0f, 1.0f, 1.0f);
}
