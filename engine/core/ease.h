#pragma once
// Ease curves: map the progress of a tween (0 to 1) to the share of the way covered.
// Every curve starts at 0 and ends at 1; back, elastic and spring overshoot on the way.

#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBounce,
    OutBounce,
    InOutBounce,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    Spring,
    InFlash,
    OutFlash,
};

inline constexpr Ease kAllEases[] = {
    Ease::Linear,       Ease::InQuad,     Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart,
    Ease::InQuint,      Ease::OutQuint,   Ease::InOutQuint, Ease::InSine,    Ease::OutSine,
    Ease::InOutSine,    Ease::InExpo,     Ease::OutExpo,    Ease::InOutExpo, Ease::InCirc,
    Ease::OutCirc,      Ease::InOutCirc,  Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce,
    Ease::InBack,       Ease::OutBack,    Ease::InOutBack,  Ease::InElastic, Ease::OutElastic,
    Ease::InOutElastic, Ease::Spring,     Ease::InFlash,    Ease::OutFlash,
};

// The curve's value at progress t (t is clamped to 0..1).
float Evaluate(Ease ease, float t);
std::string_view EaseName(Ease ease);
// The curve of a name such as "OutBack" or "Spring"; false when there is none.
bool EaseFromName(std::string_view name, Ease& ease);

}  // namespace engine
