#pragma once
// The size rules of the collider shapes, one function per rule: the setters (so scene data and
// --validate-assets refuse a bad size where it is read) and Validate (what the world refuses to build)
// call the same ones.

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine::shape_checks {

// The largest side or radius a collider may have, metres. Courses span a few hundred metres; Bullet
// works in floats, whose steps at 10 km are about a millimetre, and a box side near FLT_MAX makes its
// volume and inertia infinite, so the body's position turns NaN on the first step.
inline constexpr float kMaxColliderSize = 1.0e4f;

inline bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
// Positive and at most kMaxColliderSize.
inline bool Sized(float v) {
    return Positive(v) && v <= kMaxColliderSize;
}
inline bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline std::string Show(const glm::vec3& v) {
    return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}
inline float MaxAbs(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}
// Each rule: "" when the value passes, else what is wrong with it, without the field's name.
inline std::string CheckBoxSize(const glm::vec3& size) {
    if (Sized(size.x) && Sized(size.y) && Sized(size.z)) return {};
    return fmt::format("each axis must be positive and at most {} m, got {}", kMaxColliderSize, Show(size));
}
inline std::string CheckRadius(float radius) {
    if (Sized(radius)) return {};
    return fmt::format("must be positive and at most {} m, got {}", kMaxColliderSize, radius);
}
// A capsule's total height alone; that it holds both caps depends on the radius (CheckCapsule).
inline std::string CheckHeight(float height) {
    if (Sized(height)) return {};
    return fmt::format("must be positive and at most {} m, got {}", kMaxColliderSize, height);
}
inline std::string CheckCapsule(float radius, float height) {
    if (std::string problem = CheckRadius(radius); !problem.empty()) return "radius: " + problem;
    if (std::string problem = CheckHeight(height); !problem.empty()) return "height: " + problem;
    if (height < 2.0f * radius)
        return fmt::format("height: must be at least twice the radius ({}), got {}", 2.0f * radius, height);
    return {};
}
// For a setter: throws std::invalid_argument with the rule's message when it failed.
inline void Require(const std::string& problem) {
    if (!problem.empty()) throw std::invalid_argument(problem);
}

// "" for a finite centre, else the message for the center field.
inline std::string CheckCenter(const glm::vec3& center) {
    return Finite(center) ? std::string{} : "center: must be finite, got " + Show(center);
}

}  // namespace engine::shape_checks
