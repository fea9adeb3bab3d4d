/*
 * Computes each easing curve in closed form from the clamped fraction t and its complement u = 1 -
 * t. The Out curves are the In curves turned around: the same power of u, taken from 1.
 */
#include "engine/tween/Easing.h"

#include "engine/math/Math.h"

#include <cmath>

namespace engine {

namespace {

// The overshoot of the back curves: 1.70158 makes them swing 10 % past the end.
constexpr float kBack = 1.70158f;

}  // namespace

float Evaluate(Ease ease, float t) {
    constexpr float kHalfPi = 1.57079632679f;
    t = Clamp01(t);
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            // The halves meet without a jump: at t = 0.5 the second gives 1 - 2 * 0.25 = 0.5,
            // which is also where 2 * t * t arrives.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InSine:
            return 1.0f - std::cos(t * kHalfPi);
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::InOutSine:
            return 0.5f * (1.0f - std::cos(2.0f * t * kHalfPi));
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::OutElastic:
            // A sine of period 0.3 under a decaying envelope, reaching 1 exactly at the end.
            if (t <= 0.0f || t >= 1.0f) return t;
            // At t = 1 this would give about 1.0005, as the envelope is still 2^-10 and the sine
            // 0.5, hence the early return above.
            return std::exp2(-10.0f * t) * std::sin((t - 0.075f) * (4.0f * kHalfPi) / 0.3f) + 1.0f;
    }
    // Reached by a value outside the enumerators, such as a cast integer, which then runs as
    // linear.
    return t;
}

}  // namespace engine
