#pragma once
// Engine-internal: keeps NaN and infinite values out of Bullet. A bad value reads as 0 (or, for a pose,
// is refused) and is logged once per guard (one guard per object).

#include "engine/core/Log.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cmath>
#include <string>

namespace engine {

class FiniteGuard {
  public:
    // value, or 0 when it is NaN or infinite (logging "<where>: <field> is not finite" the first time).
    float Check(float value, const std::string& where, const char* field) {
        if (std::isfinite(value)) return value;
        Report(where, field);
        return 0.0f;
    }
    glm::vec3 Check(const glm::vec3& v, const std::string& where, const char* field) {
        if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return v;
        Report(where, field);
        return glm::vec3(0.0f);
    }
    // True when the pose is finite; false otherwise (logging "<where>: <field> is not finite; <outcome>"
    // the first time), and the caller keeps what it had.
    bool Accept(const glm::vec3& position, const glm::quat& rotation, const std::string& where,
                const char* field, const char* outcome) {
        const bool finite = std::isfinite(position.x) && std::isfinite(position.y) &&
                            std::isfinite(position.z) && std::isfinite(rotation.x) &&
                            std::isfinite(rotation.y) && std::isfinite(rotation.z) &&
                            std::isfinite(rotation.w);
        if (!finite) Report(where, field, outcome);
        return finite;
    }

  private:
    void Report(const std::string& where, const char* field, const char* outcome = "it reads as 0") {
        if (logged_) return;
        logged_ = true;
        Log::Warning("physics: {}: {} is not finite; {} (reported once)", where, field, outcome);
    }
    bool logged_ = false;
};

}  // namespace engine
