/*
 * Checks a vehicle definition and evaluates its engine force curve. Validate goes through the
 * scalar and vector fields first, then the wheels, the curve points and the optional view, and
 * returns the first problem as "field: problem". ValueCodec::Read splits that text at the first ":
 * " into an error path and a reason, so each message has to keep that form. EngineForceAt relies
 * on the rising speeds that Validate enforces.
 */
#include "engine/physics/VehicleDefinition.h"

#include "engine/physics/ShapeChecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// The finite test matters for infinity, which would pass the comparison alone; NaN fails either
// way.
bool Positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0.0f;
}
bool Fraction(float v) {
    return std::isfinite(v) && v >= 0.0f && v <= 1.0f;
}

}  // namespace

std::string VehicleDefinition::Validate() const {
    auto positive = [](const char* field, float v) {
        return Positive(v) ? std::string{} : fmt::format("{}: must be positive, got {}", field, v);
    };
    auto nonNegative = [](const char* field, float v) {
        return NonNegative(v) ? std::string{} : fmt::format("{}: must be 0 or more, got {}", field, v);
    };
    auto fraction = [](const char* field, float v) {
        return Fraction(v) ? std::string{} : fmt::format("{}: must lie in 0..1, got {}", field, v);
    };
    // Every entry is evaluated before the loop below looks at one, so the order here decides only
    // which problem is reported first. An empty string means the field passed.
    const std::string checks[] = {
        positive("mass", mass),
        // The chassis becomes a BoxCollider: the same rule, said of this field.
        [&] {
            // The prefix gives the shape check's message the field name that the codec takes as
            // the path.
            const std::string problem = shape_checks::CheckBoxSize(chassisSize);
            return problem.empty() ? problem : "chassisSize: " + problem;
        }(),
        Finite(chassisCenter) ? std::string{} : "chassisCenter: must be finite",
        Finite(centerOfMass) ? std::string{} : "centerOfMass: must be finite",
        positive("wheelRadius", wheelRadius),
        positive("wheelWidth", wheelWidth),
        positive("suspensionStiffness", suspensionStiffness),
        nonNegative("suspensionDamping", suspensionDamping),
        positive("suspensionRestLength", suspensionRestLength),
        nonNegative("suspensionTravel", suspensionTravel),
        positive("maxSuspensionForce", maxSuspensionForce),
        positive("grip", grip),
        fraction("rollInfluence", rollInfluence),
        positive("topSpeed", topSpeed),
        nonNegative("reverseTopSpeed", reverseTopSpeed),
        nonNegative("brakeForce", brakeForce),
        nonNegative("handbrakeForce", handbrakeForce),
        std::isfinite(maxSteerAngle) && maxSteerAngle >= 0.0f && maxSteerAngle < 80.0f
            ? std::string{}
            : fmt::format("maxSteerAngle: must lie in 0..80 degrees, got {}", maxSteerAngle),
        positive("steerReductionSpeed", steerReductionSpeed),
        fraction("highSpeedSteerFactor", highSpeedSteerFactor),
        nonNegative("dragCoefficient", dragCoefficient),
        fraction("rollingResistance", rollingResistance),
    };
    for (const std::string& problem : checks) {
        if (!problem.empty()) return problem;
    }
    if (wheels.empty()) return "wheels: a vehicle needs at least one wheel";
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        if (!Finite(wheels[i].position)) return fmt::format("wheels[{}].position: must be finite", i);
    }
    // none_of is also true for an empty list, so the check for missing wheels comes first to give
    // the more exact message.
    if (std::none_of(wheels.begin(), wheels.end(), [](const WheelDefinition& w) { return w.driven; }))
        return "wheels: no wheel is driven";
    if (engineForce.empty()) return "engineForce: needs at least one point";
    for (std::size_t i = 0; i < engineForce.size(); ++i) {
        if (!NonNegative(engineForce[i].speed))
            return fmt::format("engineForce[{}].speed: must be 0 or more", i);
        if (!NonNegative(engineForce[i].force))
            return fmt::format("engineForce[{}].force: must be 0 or more", i);
        // Equal speeds are rejected too: EngineForceAt divides by the difference between
        // neighbouring speeds, which must not be zero.
        if (i > 0 && engineForce[i].speed <= engineForce[i - 1].speed)
            return fmt::format("engineForce[{}].speed: speeds must rise from point to point", i);
    }
    if (view) {
        if (!Finite(view->lookAtOffset)) return "view.lookAtOffset: must be finite";
        if (!Positive(view->distance))
            return fmt::format("view.distance: must be positive, got {}", view->distance);
        // Unlike the distance, the height may be zero or negative.
        if (!std::isfinite(view->height)) return "view.height: must be finite";
        if (!NonNegative(view->damping))
            return fmt::format("view.damping: must be 0 or more, got {}", view->damping);
    }
    return {};
}

// With the default curve, 20 m/s falls between {15, 6000} and {30, 4000}: 6000 - 2000 * 5 / 15
// gives about 5333 N. At 47 m/s the last point's 1500 N still holds, and from 50 m/s the result is
// 0.
float VehicleDefinition::EngineForceAt(float speed) const {
    if (engineForce.empty() || speed >= topSpeed) return 0.0f;
    // Rolling backwards counts as standstill, so a negative speed gets the force for 0 m/s.
    const float s = std::max(speed, 0.0f);
    if (s <= engineForce.front().speed) return engineForce.front().force;
    // Here s lies above the first point's speed, so the first b at or beyond s closes the segment
    // that contains it.
    for (std::size_t i = 1; i < engineForce.size(); ++i) {
        const EngineForcePoint& a = engineForce[i - 1];
        const EngineForcePoint& b = engineForce[i];
        if (s <= b.speed) return a.force + (b.force - a.force) * (s - a.speed) / (b.speed - a.speed);
    }
    return engineForce.back().force;
}

}  // namespace engine
