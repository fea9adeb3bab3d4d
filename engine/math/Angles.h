#pragma once
// Angle helpers in degrees that take the short way across 0/360, as headings and steering need.

#include "engine/math/Math.h"

namespace engine {

// angle wrapped into [0, 360) degrees.
inline float NormalizeAngle(float degrees) {
    const float wrapped = Repeat(degrees, 360.0f);
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Shortest signed turn in degrees from current to target, in [-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

// Interpolates from a towards b (degrees) by the fraction t in [0, 1] along the shorter way round.
// The result is not wrapped: LerpAngle(350, 10, 0.5) == 360.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}

// Turns current towards target (degrees) by at most maxDelta degrees along the shorter way round.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return current + delta;
    return MoveTowards(current, current + delta, maxDelta);
}

}  // namespace engine
