#pragma once
// One way the chase camera can frame its target. VehicleCameraController owns its modes, runs the active
// one after every frame's updates and resets a mode whenever it becomes active or the target changes, so
// the camera glides on from its present pose. Every step does nothing here; a mode overrides what it uses.

#include "engine/input/KeyCodec.h"

#include <glm/vec3.hpp>

#include <optional>

namespace engine {
class Transform;
class VehicleViewConfig;
}  // namespace engine

namespace game {

class VehicleCameraController;

class CameraMode {
  public:
    virtual ~CameraMode() = default;

    // The key that makes this the active mode; none by default.
    std::optional<engine::Key> hotKey;
    // The controller that runs this mode (set when the controller becomes active).
    VehicleCameraController* controller = nullptr;

    // Adopts the framing a vehicle asks for.
    virtual void SetViewConfig(const engine::VehicleViewConfig& /*viewConfig*/) {}
    // Once, when the controller becomes active; self is the camera's transform.
    virtual void Initialize(engine::Transform& /*self*/) {}
    // Takes up the camera's present pose, for a new target or when the mode becomes active.
    virtual void Reset(engine::Transform& /*self*/, engine::Transform* /*target*/,
                       const glm::vec3& /*targetOffset*/) {}
    // The per-frame step; deltaTime in seconds.
    virtual void UpdateCamera(engine::Transform& /*self*/, engine::Transform* /*target*/,
                              const glm::vec3& /*targetOffset*/, float /*deltaTime*/) {}
};

}  // namespace game
