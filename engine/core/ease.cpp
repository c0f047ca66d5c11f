/*
 * Turns tween progress into an eased value and maps curves to and from their names. Evaluate
 * settles both ends first, then picks a formula; most families supply just their "in" shape, from
 * which the "out" and "in-out" forms are derived by mirroring. The name lookups rely on the name
 * table, kAllEases and the enum sharing one order. Nothing here keeps state between calls.
 */
#include "engine/core/ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
// Has to be a whole number, so that the cosine in Flash is back at 1 when t reaches 1.
constexpr int kFlashes = 4;

// Four parabolas of equal steepness, each shifted so that it meets its neighbour at 1: at t = 1/d
// the first gives 1, and the second gives 0.25 + 0.75 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The ends are returned exactly, since the formula at 0 leaves about -0.0005. InOut also calls
    // this directly with rescaled progress.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    return -std::pow(2.f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
}

float OutElastic(float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0.f : 1.f;
    return std::pow(2.f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
}

// A curve shaped by `base` that dips back towards 0 a few times on its way (a value
// that flickers as it moves) and lands on 1.
float Flash(float base, float t) {
    // The wave runs from 1 down to 0 and back four times, touching 0 at t = 1/8, 3/8, 5/8 and 7/8.
    float wave = 0.5f + 0.5f * std::cos(2 * kPi * kFlashes * t);
    return base * wave;
}

template <typename In>
float InOut(In in, float t) {
    // The first half plays the curve at double speed and half height, the second its mirror image.
    // With a square, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    auto power = [](float n) { return [n](float x) { return std::pow(x, n); }; };
    // Turns the curve by half a turn: a square at x = 0.25 becomes 1 - 0.75 * 0.75 = 0.4375.
    auto outOf = [](auto in, float x) { return 1 - in(1 - x); };
    auto sine = [](float x) { return 1 - std::cos(x * kPi / 2); };
    auto expo = [](float x) { return x <= 0 ? 0.f : std::pow(2.f, 10 * x - 10); };
    auto circ = [](float x) { return 1 - std::sqrt(1 - x * x); };
    auto bounce = [](float x) { return 1 - OutBounce(1 - x); };
    // Negative until x is about 0.63 (-0.088 at 0.5); the coefficients differ by 1, so it still
    // ends at 1.
    auto back = [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); };
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return power(2)(t);
        case Ease::OutQuad:
            return outOf(power(2), t);
        case Ease::InOutQuad:
            return InOut(power(2), t);
        case Ease::InCubic:
            return power(3)(t);
        case Ease::OutCubic:
            return outOf(power(3), t);
        case Ease::InOutCubic:
            return InOut(power(3), t);
        case Ease::InQuart:
            return power(4)(t);
        case Ease::OutQuart:
            return outOf(power(4), t);
        case Ease::InOutQuart:
            return InOut(power(4), t);
        case Ease::InQuint:
            return power(5)(t);
        case Ease::OutQuint:
            return outOf(power(5), t);
        case Ease::InOutQuint:
            return InOut(power(5), t);
        case Ease::InSine:
            return sine(t);
        case Ease::OutSine:
            return outOf(sine, t);
        case Ease::InOutSine:
            return InOut(sine, t);
        case Ease::InExpo:
            return expo(t);
        case Ease::OutExpo:
            return outOf(expo, t);
        case Ease::InOutExpo:
            return InOut(expo, t);
        case Ease::InCirc:
            return circ(t);
        case Ease::OutCirc:
            return outOf(circ, t);
        case Ease::InOutCirc:
            return InOut(circ, t);
        case Ease::InBounce:
            return bounce(t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return InOut(bounce, t);
        case Ease::InBack:
            return back(t);
        case Ease::OutBack:
            return outOf(back, t);
        case Ease::InOutBack:
            return InOut(back, t);
        case Ease::InElastic:
            return InElastic(t);
        case Ease::OutElastic:
            return OutElastic(t);
        case Ease::InOutElastic:
            return InOut(InElastic, t);
        // Already about 1.05 at t = 0.5; the terms in 1 - t fade out towards the end, leaving 1.
        case Ease::Spring:
            // Runs past the target, swings back and settles, like a released spring.
            return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                   (1 + 1.2f * (1 - t));
        case Ease::InFlash:
            return Flash(t * t, t);
        case Ease::OutFlash:
            return Flash(1 - (1 - t) * (1 - t), t);
    }
    // Reached only by a value outside the enumerators, which is treated as linear.
    return t;
}

namespace {
constexpr std::string_view kNames[] = {
    "Linear",       "InQuad",  "OutQuad",  "InOutQuad",  "InCubic",   "OutCubic",
    "InOutCubic",   "InQuart", "OutQuart", "InOutQuart", "InQuint",   "OutQuint",
    "InOutQuint",   "InSine",  "OutSine",  "InOutSine",  "InExpo",    "OutExpo",
    "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InBounce",  "OutBounce",
    "InOutBounce",  "InBack",  "OutBack",  "InOutBack",  "InElastic", "OutElastic",
    "InOutElastic", "Spring",  "InFlash",  "OutFlash",
};
// Compares the counts only; a new curve must take the same position in the enum, kAllEases and
// kNames.
static_assert(std::size(kNames) == std::size(kAllEases));
}  // namespace

std::string_view EaseName(Ease ease) {
    return kNames[static_cast<int>(ease)];
}

// The match is exact and case-sensitive; `ease` is left untouched when no name fits.
bool EaseFromName(std::string_view name, Ease& ease) {
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (kNames[i] == name) {
            ease = kAllEases[i];
            return true;
        }
    }
    return false;
}

}  // namespace engine
