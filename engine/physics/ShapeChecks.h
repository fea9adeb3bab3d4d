#pragma once
// Engine-internal: parameter checks shared by the collider shapes.

#include <fmt/format.h>
#include <glm/vec3.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine::shape_checks {

inline bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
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
// "" for a finite centre, else the message for the center field.
inline std::string CheckCenter(const glm::vec3& center) {
    return Finite(center) ? std::string{} : "center: must be finite, got " + Show(center);
}

}  // namespace engine::shape_checks
