#pragma once
// Engine-internal: keeps NaN and infinite values out of Bullet. A bad value reads as 0 and is logged once
// per guard (one guard per object).

#include "engine/core/Log.h"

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

  private:
    void Report(const std::string& where, const char* field) {
        if (logged_) return;
        logged_ = true;
        Log::Warning("physics: {}: {} is not finite; it reads as 0 (reported once)", where, field);
    }
    bool logged_ = false;
};

}  // namespace engine
