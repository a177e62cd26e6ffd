// The easing curves that tweens, clips and particles share.
#pragma once

#include <cstdint>
#include <span>

#include "platform/base/enum_names.h"

namespace tf {

// Scripts pass these as numbers, so the order is fixed: Linear, then In, Out and InOut of each family.
enum class Ease : int32_t {
    // clang-format off
    Linear,
    InSine,    OutSine,    InOutSine,
    InQuad,    OutQuad,    InOutQuad,
    InCubic,   OutCubic,   InOutCubic,
    InQuart,   OutQuart,   InOutQuart,
    InQuint,   OutQuint,   InOutQuint,
    InExpo,    OutExpo,    InOutExpo,
    InCirc,    OutCirc,    InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack,    OutBack,    InOutBack,
    InBounce,  OutBounce,  InOutBounce,
    Step,  // holds the start until the very end
    // clang-format on
};

constexpr Ease kDefaultEase = Ease::OutQuad;

// Exactly 0 up to progress 0 and exactly 1 from progress 1. A number that is no Ease counts as linear.
float Eased(Ease ease, float progress);
// The bare formula, which goes on outside 0 to 1 and need not be exact at the ends. Step counts as linear.
float EaseCurve(Ease ease, float progress);

std::span<const EnumName<Ease>> NamesOf(Ease);

}  // namespace tf
