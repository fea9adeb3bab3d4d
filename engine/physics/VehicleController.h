#pragma once
// The vehicle-physics component: a Bullet raycast vehicle on its object's Rigidbody, its wheels hanging on
// suspension rays, driven each physics step by the steer, throttle, brake and handbrake inputs. When it
// wakes it gives its object a Rigidbody and, if there is no solid collider, a chassis BoxCollider, both
// from its definition; a definition with a view adds a VehicleViewConfig for the chase camera.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/physics/FiniteGuard.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/VehicleDefinition.h"
#include "engine/scenedata/ComponentTypeFwd.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btRaycastVehicle;

namespace engine {

class BulletWorld;
class Collider;
class PhysicsWorld;
class Rigidbody;

class VehicleController : public Component {
  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(ComponentType<VehicleController>& type);

    explicit VehicleController(VehicleDefinition definition = {});
    ~VehicleController() override;

    // Inputs, read at every physics step and kept until changed. Out-of-range values are clamped;
    // NaN or infinite ones read as 0 (logged once per vehicle).
    float steerInput = 0.0f;      // -1..1, positive steers right
    float throttleInput = 0.0f;   // -1..1, negative drives backwards
    float brakeInput = 0.0f;      // 0..1, overrides the throttle while pressed
    float handbrakeInput = 0.0f;  // 0..1, brakes the unsteered wheels and loosens their grip

    struct WheelState {
        glm::vec3 position{0.0f};                    // wheel centre, world, metres
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // body, steering and spin (spin about the axle, +X)
        bool grounded = false;                       // the wheel's ray found ground
        Collider* surface = nullptr;                 // what it stands on (valid until the end of the frame)
        float steerAngle = 0.0f;                     // degrees, positive right
        float suspensionLength = 0.0f;               // metres from the mount to the wheel centre
    };

    const VehicleDefinition& definition() const { return definition_; }
    // Takes effect when the vehicle wakes: set it before Awake (scene data does).
    void SetDefinition(VehicleDefinition definition) { definition_ = std::move(definition); }
    // False when the definition was rejected: the vehicle then has no body and does nothing.
    bool valid() const { return valid_; }
    // Signed forward speed in m/s: the body's velocity along its forward axis (positive forwards, negative
    // rolling backwards, sideways motion excluded). 0 before the body exists.
    float ForwardSpeed() const;
    // The vehicle's body (added in Awake when missing), or null for a rejected definition.
    Rigidbody* rigidbody() const { return rigidbody_.Get(); }
    // The solid colliders of the vehicle's own body, for queries that must not see the vehicle.
    std::vector<const Collider*> colliders() const;

    int wheelCount() const { return static_cast<int>(definition_.wheels.size()); }
    // Pose and contact of a wheel after the last physics step (its rest pose before the first).
    WheelState wheel(int index) const;
    // Wheels whose ray found ground in the last step.
    int groundedWheels() const;
    // Bullet's vehicle underneath (null until the first physics step binds it), for benchmarks that copy
    // it into a bare Bullet program. Read it only.
    const btRaycastVehicle* bulletVehicle() const;

    // The first obstacle on the segment from -> to (world, metres), ignoring this vehicle and triggers.
    bool Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                  LayerMask layers = kAllLayers) const;
    // The first obstacle met by a sphere of radius metres swept from origin along direction for at most
    // maxDistance metres, ignoring this vehicle and triggers.
    bool SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction, float maxDistance,
                    RaycastHit& hit, LayerMask layers = kAllLayers) const;

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    struct Sim;

    // World hooks: inputs into Bullet before the step, wheel states out after it.
    void PreStep(BulletWorld& bullet, float deltaTime);
    void PostStep();
    void Bind(BulletWorld& bullet);
    void Unbind(BulletWorld& bullet);
    WheelState RestWheel(int index) const;

    VehicleDefinition definition_;
    bool valid_ = true;
    Weak<Rigidbody> rigidbody_;
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<Sim> sim_;
    std::uint64_t boundGeneration_ = 0;
    std::vector<WheelState> wheels_;  // after the last step; empty before the first
    FiniteGuard guard_;
};

}  // namespace engine
