#pragma once
// Scalar helpers with the semantics game code expects from an engine: clamped interpolation, banker's
// rounding, tolerant float comparison and critically damped smoothing.

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// v limited to [lo, hi]; lo must not exceed hi.
template <typename T>
constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (hi < v ? hi : v);
}

// v limited to [0, 1].
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}

// a + (b - a) * t without limiting t, so t outside [0, 1] extrapolates.
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

// a + (b - a) * t with t limited to [0, 1]: never overshoots either end.
constexpr float Lerp(float a, float b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}

// Where v lies between a and b as a fraction in [0, 1]; 0 when a == b.
constexpr float InverseLerp(float a, float b, float v) {
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}

// current moved towards target by at most maxDelta (a negative maxDelta moves away).
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + std::copysign(1.0f, target - current) * maxDelta;
}

// t wrapped into [0, length) (length itself only through rounding); length must be positive.
// Negative t wraps from the top: Repeat(-1, 360) == 359.
inline float Repeat(float t, float length) {
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// x rounded to the nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
// Independent of the floating-point rounding mode, unlike std::rint. x must fit in an int.
inline int RoundToEven(double x) {
    const double floor = std::floor(x);
    const double fraction = x - floor;
    double result = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0)) result += 1.0;
    return static_cast<int>(result);
}

// a and b equal within float noise: relative 1e-6 for large values, a few denormal steps near zero.
inline bool Approximately(float a, float b) {
    constexpr float kTiny = std::numeric_limits<float>::denorm_min() * 8.0f;
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kTiny);
}

// Critically damped spring from current towards target, reaching it in about smoothTime seconds.
// velocity (units/s) carries the motion between calls; speed is limited to maxSpeed units/s.
// deltaTime is the step in seconds; a step of 0 or less changes nothing.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Padé-style approximation of exp(-x), accurate enough for any frame time and cheap.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float limitedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = limitedTarget + (change + temp) * decay;
    // Never overshoot the real target: land on it and stop.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace engine
