#pragma once
// Everything that makes one vehicle drive the way it does, with the defaults of a tuned 1.2 t road car.
// Read from JSON with FromJson or as a VehicleController's scene data (keys as the fields below; a missing
// key keeps its default). Positions are in the vehicle object's space: +X right, +Y up, +Z forward, origin
// on the ground under the car.

#include "engine/io/Record.h"

#include <glm/vec3.hpp>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class VehicleDefinitionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct WheelDefinition {
    glm::vec3 position{0.0f};  // wheel centre while the car stands on level ground, metres
    bool steered = false;      // turns with the steering input (front wheels)
    bool driven = false;       // receives engine force
};
CD_RECORD(WheelDefinition, position, steered, driven)

struct EngineForcePoint {
    float speed = 0.0f;  // forward speed, m/s
    float force = 0.0f;  // total driving force at full throttle, N (shared by the driven wheels)
};
CD_RECORD(EngineForcePoint, speed, force)

// How the chase camera frames this vehicle.
struct VehicleViewDefinition {
    glm::vec3 lookAtOffset{0.0f, 1.0f, 0.0f};  // point the camera looks at, object space, metres
    float distance = 8.0f;                     // horizontal distance behind it, metres
    float height = 3.5f;                       // height above it, metres
    float damping = 3.0f;                      // heading smoothing rate, 1/s
};
CD_RECORD(VehicleViewDefinition, lookAtOffset, distance, height, damping)

struct VehicleDefinition {
    float mass = 1200.0f;                       // kg
    glm::vec3 chassisSize{1.8f, 0.6f, 4.2f};    // chassis box, full extents, metres
    glm::vec3 chassisCenter{0.0f, 0.8f, 0.0f};  // chassis box centre, metres
    glm::vec3 centerOfMass{0.0f, 0.45f, 0.0f};  // metres; low keeps the car on its wheels
    float wheelRadius = 0.35f;                  // metres
    float wheelWidth = 0.25f;                   // metres (drawing only)
    std::vector<WheelDefinition> wheels = {
        {{-0.8f, 0.35f, 1.35f}, true, false},  // front left
        {{0.8f, 0.35f, 1.35f}, true, false},   // front right
        {{-0.8f, 0.35f, -1.3f}, false, true},  // rear left
        {{0.8f, 0.35f, -1.3f}, false, true},   // rear right
    };
    float suspensionStiffness = 30000.0f;  // spring rate per wheel, N/m
    float suspensionDamping = 3000.0f;     // damper rate per wheel, N*s/m
    float suspensionRestLength = 0.3f;  // metres from the mount to the wheel centre with the spring unloaded
    float suspensionTravel = 0.25f;     // metres the wheel may move either way from rest
    float maxSuspensionForce = 60000.0f;  // per wheel, N (Bullet's 6000 cannot carry a heavy car's landing)
    float grip = 1.5f;                    // tyre friction slip: how hard a wheel may push before it slides
    float rollInfluence = 0.3f;           // 0..1: how much side forces roll the body (1 = physical)
    std::vector<EngineForcePoint> engineForce = {
        {0.0f, 7000.0f}, {15.0f, 6000.0f}, {30.0f, 4000.0f}, {45.0f, 1500.0f}};
    float topSpeed = 50.0f;             // m/s; no drive force at or above it
    float reverseTopSpeed = 10.0f;      // m/s backwards
    float brakeForce = 12000.0f;        // total at full brake, N
    float handbrakeForce = 8000.0f;     // total on the unsteered wheels at full handbrake, N
    float maxSteerAngle = 35.0f;        // degrees at standstill
    float steerReductionSpeed = 30.0f;  // m/s at which the steering angle is reduced the most
    float highSpeedSteerFactor = 0.3f;  // fraction of maxSteerAngle left at steerReductionSpeed
    float dragCoefficient = 0.4f;       // aerodynamic drag, N per (m/s)^2
    float rollingResistance = 0.015f;   // rolling resistance, a fraction of the weight
    std::optional<VehicleViewDefinition> view;

    // A definition from JSON text: an object whose keys are the field names above (wheels as a list of
    // {position, steered, driven}, engineForce as a list of {speed, force}, view as {lookAtOffset,
    // distance, height, damping}). Throws VehicleDefinitionError naming the source and the field for
    // malformed JSON, unknown keys, wrong types and values that fail Validate.
    static VehicleDefinition FromJson(std::string_view text, std::string_view source = "vehicle definition");

    // An empty string when the definition can drive, else "field: problem" for the first problem found.
    std::string Validate() const;
    // Driving force at full throttle for a forward speed in m/s, N: the curve interpolated linearly,
    // flat beyond its ends, and 0 at and above topSpeed.
    float EngineForceAt(float speed) const;
};
CD_RECORD(VehicleDefinition, mass, chassisSize, chassisCenter, centerOfMass, wheelRadius, wheelWidth, wheels,
          suspensionStiffness, suspensionDamping, suspensionRestLength, suspensionTravel, maxSuspensionForce,
          grip, rollInfluence, engineForce, topSpeed, reverseTopSpeed, brakeForce, handbrakeForce,
          maxSteerAngle, steerReductionSpeed, highSpeedSteerFactor, dragCoefficient, rollingResistance, view)

// A definition as a value in scene data is read as FromJson reads one: strictly, with the same checks.
template <>
struct ValueCodec<VehicleDefinition> {
    // Throws RecordError naming the field (the problem Validate finds has no path of its own).
    static void Read(const JsonView& value, VehicleDefinition& out, const ReadOptions& options);
    static void Write(JsonWriter& writer, const VehicleDefinition& value, const WriteOptions& options) {
        detail::WriteJsonRecord(writer, value, options);
    }
    static void Schema(JsonWriter& writer) { detail::WriteRecordSchema<VehicleDefinition>(writer); }
};

}  // namespace engine
