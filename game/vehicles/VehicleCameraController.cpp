/*
 * Drives a chase camera by handing the actual movement to one of two mode objects, with mode as
 * the index into m_cameraModes. OnEnable builds that table and takes the first target. After that
 * Step, run from LateUpdate, finds a changed target or mode by comparing with m_prevTarget and
 * m_prevMode, resets the active mode when either differs, and then lets it move the transform.
 * Target, offset and mode have to be settled before UpdateCamera, which works from all three.
 */
#include "game/vehicles/VehicleCameraController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleViewConfig.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/TouchScreenKeyboardHost.h"

#include <limits>
#include <string>
#include <vector>

namespace game {

CameraMode* VehicleCameraController::activeMode() const {
    // A negative mode turns into a huge unsigned index, so the one bounds check below covers both
    // ends and yields null.
    const auto index = static_cast<std::size_t>(mode);
    return index < m_cameraModes.size() ? m_cameraModes[index] : nullptr;
}

engine::Transform* VehicleCameraController::targetTransform() const {
    engine::GameObject* followed = target.Get();
    return followed ? &followed->transform() : nullptr;
}

void VehicleCameraController::NextCameraMode() {
    if (!isActiveAndEnabled()) return;
    // Only mode changes here. Step sees the difference from m_prevMode and does the reset, so a
    // call from outside takes effect at the next Step.
    mode = static_cast<Mode>((static_cast<int>(mode) + 1) % kModeCount);
}

void VehicleCameraController::ResetCameraState() {
    // Works on a disabled camera too, unlike NextCameraMode; OnEnable then resets into this mode.
    mode = Mode::SmoothFollow;
}

void VehicleCameraController::ResetCamera() {
    if (!isActiveAndEnabled()) return;
    if (CameraMode* active = activeMode()) active->Reset(transform(), targetTransform(), m_targetOffset);
}

void VehicleCameraController::SetViewConfig(const engine::VehicleViewConfig& viewConfig) {
    // The inactive mode gets the config as well, so switching to it later needs no second lookup.
    for (CameraMode* each : m_cameraModes) {
        if (each) each->SetViewConfig(viewConfig);
    }
}

// Registered for scene data under the name SetViewConfig, which is the name the error uses. When
// no config is found the modes keep the one they had.
void VehicleCameraController::SetViewConfigOf(const std::string& path) {
    const engine::GameObject* object = scene().FindByPath(path);
    if (!object) object = scene().Find(path);
    const auto* config = object ? object->GetComponent<engine::VehicleViewConfig>() : nullptr;
    if (!config) {
        engine::Log::Error("VehicleCameraController.SetViewConfig: no VehicleViewConfig on \"{}\"", path);
        return;
    }
    SetViewConfig(*config);
}

void VehicleCameraController::OnEnable() {
    m_transform = &gameObject();
    m_cameraModes = {&smoothFollow, &smoothFollowLookBehind};
    for (CameraMode* each : m_cameraModes) {
        // The back pointer comes before Initialize so the mode already has its controller there.
        each->controller = this;
        each->Initialize(transform());
    }
    AcquireTarget();
    ComputeTargetOffset();
    // Copied after AcquireTarget, which may have replaced target with the look-at point.
    // Remembering the vehicle instead would make the next Step acquire again, this time searching
    // the point for a config and a body.
    m_prevTarget = target;
    // AcquireTarget has already reset the mode, but before the offset was computed; this reset
    // uses the fresh one.
    if (CameraMode* active = activeMode()) active->Reset(transform(), targetTransform(), m_targetOffset);
    m_prevMode = mode;
}

void VehicleCameraController::AcquireTarget() {
    engine::GameObject* followed = target.Get();
    if (followed) {
        if (const auto* config = followed->GetComponent<engine::VehicleViewConfig>()) {
            if (engine::GameObject* point = config->lookAtPoint.Get()) target = point;
            SetViewConfig(*config);
        }
    }
    // Dropped first, so a new target without a body gets a zero offset instead of one based on the
    // former vehicle's body.
    m_targetRigidbody.Reset();
    if (followCenterOfMass && followed) {
        // The look-at point is a child of the vehicle: the body is on the object the roster named.
        if (engine::Rigidbody* body = followed->GetComponent<engine::Rigidbody>()) {
            m_targetRigidbody = body;
            m_localTargetOffset = body->centerOfMass();
        }
    }
    ResetCamera();
}

void VehicleCameraController::ComputeTargetOffset() {
    const engine::Rigidbody* body = m_targetRigidbody.Get();
    engine::Transform* followed = targetTransform();
    // The stored offset is in the target's local axes, so it is turned to world axes again on each
    // step to follow the vehicle's rotation.
    m_targetOffset = followCenterOfMass && body && followed
                         ? followed->TransformDirection(m_localTargetOffset)
                         : glm::vec3(0.0f);
}

void VehicleCameraController::LateUpdate() {
    // Unscaled time keeps the camera settling while scaled time stands still.
    Step(useUnscaledTime ? time().unscaledDeltaTime() : time().deltaTime());
}

void VehicleCameraController::Step(float deltaTime) {
    if (target.Get() != m_prevTarget.Get()) {
        AcquireTarget();
        m_prevTarget = target;
    }
    ComputeTargetOffset();
    const engine::Input* input = scene().GetSystem<engine::Input>();
    // A letter typed into an on-screen keyboard is not a camera key.
    if (input && !engine::TouchScreenKeyboardHost::AnyVisible(scene())) {
        // The cycling key takes precedence: hot keys are not looked at in a step where it goes
        // down.
        if (input->GetKeyDown(changeCameraKey)) {
            NextCameraMode();
        } else {
            for (std::size_t i = 0; i < m_cameraModes.size(); ++i) {
                const CameraMode* each = m_cameraModes[i];
                // When several hot keys go down in the same step, the later mode in the table
                // wins.
                if (each && each->hotKey && input->GetKeyDown(*each->hotKey)) mode = static_cast<Mode>(i);
            }
        }
    }
    // Catches mode changes from the keys above and from outside alike, so the new mode starts from
    // a reset and not from stale smoothing state.
    if (mode != m_prevMode) {
        ResetCamera();
        m_prevMode = mode;
    }
    if (CameraMode* active = activeMode())
        active->UpdateCamera(transform(), targetTransform(), m_targetOffset, deltaTime);
}

// Runs the whole Step, so a pending target or mode change is applied before the jump.
void VehicleCameraController::Snap() {
    // Every smoothing fraction clamps to 1: the camera lands where the mode settles.
    Step(std::numeric_limits<float>::max());
}

CD_REGISTER_COMPONENT(VehicleCameraController);

void VehicleCameraController::Describe(engine::ComponentType<VehicleCameraController>& type) {
    using Self = VehicleCameraController;
    type.Operation("NextCameraMode", &Self::NextCameraMode)
        .Operation("ResetCameraState", &Self::ResetCameraState)
        .Operation("ResetCamera", &Self::ResetCamera)
        .Operation("Snap", &Self::Snap)
        .Operation("SetViewConfig", &Self::SetViewConfigOf)
        .ReadOnly("m_transform", [](const Self& c) { return c.m_transform; })
        .ReadOnly("m_prevMode", [](const Self& c) { return c.m_prevMode; })
        .ReadOnly("m_cameraModes",
                  [](const Self& c) {
                      std::vector<std::string> names;
                      // The names stand in for the mode pointers and stay empty until OnEnable has
                      // filled the table.
                      if (c.m_cameraModes[0]) names = {"smoothFollow", "smoothFollowLookBehind"};
                      return names;
                  })
        .ReadOnly("m_prevTarget", [](const Self& c) { return c.m_prevTarget; })
        .ReadOnly("m_targetRigidbody", [](const Self& c) { return c.m_targetRigidbody; })
        .ReadOnly("m_localTargetOffset", [](const Self& c) { return c.m_localTargetOffset; })
        .ReadOnly("m_targetOffset", [](const Self& c) { return c.m_targetOffset; })
        .ReadOnly("smoothFollowState", [](const Self& c) { return c.smoothFollow.state(); })
        .ReadOnly("smoothFollowLookBehindState",
                  [](const Self& c) { return c.smoothFollowLookBehind.state(); });
}

}  // namespace game
