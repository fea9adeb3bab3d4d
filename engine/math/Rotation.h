#pragma once
// Rotations with the engine's axis convention. The coordinate system is glm's right-handed one with
// +Y up, and the engine names +Z forward and +X right (a camera therefore mirrors X when it renders).
// A positive heading (rotation about +Y) turns forward towards right: heading 90 faces +X.
// Euler angles are degrees applied Z first, then X, then Y: q = qY * qX * qZ.

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Angles.h"

namespace engine {

inline constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 kRight{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// Rotation from Euler angles in degrees (x = pitch, y = heading, z = roll), applied Z, then X, then Y.
inline glm::quat FromEulerDegrees(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, kRight);
    const glm::quat qy = glm::angleAxis(r.y, kUp);
    const glm::quat qz = glm::angleAxis(r.z, kForward);
    return qy * qx * qz;
}

// Euler angles in degrees, each in [0, 360), that FromEulerDegrees turns back into q.
// At pitch +-90 (gimbal lock) the roll is reported as 0 and the whole turn about Y as heading.
inline glm::vec3 ToEulerDegrees(const glm::quat& q) {
    // Entries of R = Ry * Rx * Rz: m[col][row] in glm's column-major layout.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float sinX = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    if (std::fabs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
    }
    const glm::vec3 d = glm::degrees(glm::vec3(x, y, z));
    return {NormalizeAngle(d.x), NormalizeAngle(d.y), NormalizeAngle(d.z)};
}

// Heading of q's forward vector in degrees, in [0, 360): 0 faces +Z, 90 faces +X.
// When forward points straight up or down the heading comes from the top side, as in ToEulerDegrees.
inline float HeadingDegrees(const glm::quat& q) {
    glm::vec3 f = q * kForward;
    if (f.x * f.x + f.z * f.z < 1e-10f) f = -(q * kUp) * f.y;
    return NormalizeAngle(glm::degrees(std::atan2(f.x, f.z)));
}

// Rotation whose forward (+Z) points along forward and whose up is as close to up as possible.
// Identity for a zero forward; when forward is parallel to up another up is picked.
inline glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kUp) {
    const float length = glm::length(forward);
    if (length < 1e-6f) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 f = forward / length;
    glm::vec3 right = glm::cross(up, f);
    if (glm::dot(right, right) < 1e-12f) right = glm::cross(std::fabs(f.z) < 0.9f ? kForward : kRight, f);
    right = glm::normalize(right);
    const glm::vec3 trueUp = glm::cross(f, right);
    return glm::quat_cast(glm::mat3(right, trueUp, f));
}

}  // namespace engine
