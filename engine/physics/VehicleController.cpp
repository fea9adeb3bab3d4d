/*
 * Drives a Bullet raycast vehicle from a definition and four input fields. Awake prepares the
 * Rigidbody, a chassis collider and the view settings; the Bullet vehicle itself is made in
 * PreStep, once the Rigidbody has a dynamic body, and remade whenever that body is rebuilt.
 * PreStep turns inputs into engine, brake, steering and drag values, Bullet applies them during
 * its step, and PostStep copies the wheel results into wheels_. Readers such as wheel() and
 * groundedWheels() use that copy, not Bullet.
 */
#include "engine/physics/VehicleController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/math/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/BulletWorld.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleRaycaster.h"
#include "engine/physics/VehicleViewConfig.h"
#include "engine/scenedata/ComponentType.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// The vehicle keeps a plain pointer to the raycaster, so it is declared second and destroyed
// first.
struct VehicleController::Sim {
    std::unique_ptr<VehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
};

VehicleController::VehicleController(VehicleDefinition definition)
    : definition_(std::move(definition)), sim_(std::make_unique<Sim>()) {}

VehicleController::~VehicleController() = default;

void VehicleController::Awake() {
    if (std::string problem = definition_.Validate(); !problem.empty()) {
        Log::Error("physics: VehicleController on \"{}\": {}; the vehicle is left out", gameObject().path(),
                   problem);
        // OnEnable does not register an invalid vehicle, so PreStep is not called for it.
        valid_ = false;
        return;
    }
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb) rb = &gameObject().AddComponent<Rigidbody>(definition_.mass);
    // The definition wins over whatever mass, centre of mass or kinematic flag an existing
    // Rigidbody had.
    rb->SetKinematic(false);
    rb->SetMass(definition_.mass);
    rb->SetCenterOfMass(definition_.centerOfMass);
    rigidbody_ = rb;
    const auto existing = gameObject().GetComponentsInChildren<Collider>(true);
    // Triggers do not count as a chassis, so an object with only triggers, or with no colliders,
    // gets a box from the definition.
    if (std::none_of(existing.begin(), existing.end(), [](const Collider* c) { return !c->isTrigger(); }))
        gameObject().AddComponent<BoxCollider>(definition_.chassisSize, definition_.chassisCenter);
    // A view config already on the object is kept as it is, and then no look-at object is created.
    if (definition_.view && !GetComponent<VehicleViewConfig>()) {
        auto& config = gameObject().AddComponent<VehicleViewConfig>();
        config.viewDistance = definition_.view->distance;
        config.viewHeight = definition_.view->height;
        config.viewDamping = definition_.view->damping;
        GameObject& lookAt = scene().CreateObject("Look At", &gameObject());
        lookAt.transform().SetLocalPosition(definition_.view->lookAtOffset);
        config.lookAtPoint = &lookAt;
    }
}

void VehicleController::OnEnable() {
    world_ = &scene().RequireSystem<PhysicsWorld>();
    if (valid_) world_->Enable(*this);
}

void VehicleController::OnDisable() {
    if (world_) world_->Disable(*this);
    world_ = nullptr;
}

// Needs a Rigidbody whose dynamic body is built; PreStep checks that before calling.
void VehicleController::Bind(BulletWorld& bullet) {
    Rigidbody* rb = rigidbody_.Get();
    btRigidBody* chassis = rb->body_->rigid();
    const int count = wheelCount();
    sim_->raycaster = std::make_unique<VehicleRaycaster>(
        bullet.world(), *chassis, world_->layers().Row(rb->gameObject().layer()), count);
    btRaycastVehicle::btVehicleTuning tuning;
    sim_->vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, sim_->raycaster.get());
    btRaycastVehicle& vehicle = *sim_->vehicle;
    // Axis indices for right, up and forward: X, Y and Z.
    vehicle.setCoordinateSystem(0, 1, 2);
    const VehicleDefinition& d = definition_;
    // Bullet works in the body's centre-of-mass frame and takes spring and damper rates per kilogram. The
    // mounts sit so that the wheels reach their defined positions once the springs carry the car.
    const glm::vec3 comOffset = rb->body_->comOffset;
    // Sag is how far the springs compress under the car's weight: 1200 kg on four springs of 30000
    // N/m gives 11772 / 120000, about 0.098 m. It is capped because a spring cannot compress
    // beyond its travel or its own length.
    const float sag = std::min(d.mass * 9.81f / (static_cast<float>(count) * d.suspensionStiffness),
                               std::min(d.suspensionTravel, d.suspensionRestLength));
    for (const WheelDefinition& w : d.wheels) {
        // With a wheel at y = 0.3, rest length 0.4 and sag 0.1, the mount sits at 0.6; the loaded
        // spring is 0.3 long and puts the wheel back at 0.3.
        const glm::vec3 mount = w.position + glm::vec3(0.0f, d.suspensionRestLength - sag, 0.0f) - comOffset;
        btWheelInfo& info = vehicle.addWheel(ToBt(mount), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                             d.suspensionRestLength, d.wheelRadius, tuning, w.steered);
        // Bullet multiplies the spring force by the chassis mass again, so 30000 N/m on 1200 kg is
        // passed as 25.
        info.m_suspensionStiffness = d.suspensionStiffness / d.mass;
        info.m_wheelsDampingCompression = d.suspensionDamping / d.mass;
        info.m_wheelsDampingRelaxation = d.suspensionDamping / d.mass;
        info.m_frictionSlip = d.grip;
        info.m_rollInfluence = d.rollInfluence;
        info.m_maxSuspensionForce = d.maxSuspensionForce;
        info.m_maxSuspensionTravelCm = d.suspensionTravel * 100.0f;
    }
    vehicle.resetSuspension();
    // From here Bullet updates the vehicle inside each step, so it must be removed from the world
    // before it is destroyed, as Unbind does.
    bullet.world().addAction(&vehicle);
    // Lets PreStep notice that the body was rebuilt, which leaves the chassis pointer and the
    // mount offsets out of date.
    boundGeneration_ = rb->bodyGeneration_;
}

// The order matters: first out of the world, then the vehicle, then the raycaster it points to.
// Calling it while unbound does nothing.
void VehicleController::Unbind(BulletWorld& bullet) {
    if (sim_->vehicle) bullet.world().removeAction(sim_->vehicle.get());
    sim_->vehicle.reset();
    sim_->raycaster.reset();
}

void VehicleController::PreStep(BulletWorld& bullet, float deltaTime) {
    Rigidbody* rb = rigidbody_.Get();
    if (!valid_ || !rb || !rb->body_ || rb->body_->kind != PhysicsBody::Kind::Dynamic) {
        // A body that is missing or no longer dynamic drops the Bullet vehicle; a later step binds
        // again once the body is dynamic.
        Unbind(bullet);
        return;
    }
    if (!sim_->vehicle || boundGeneration_ != rb->bodyGeneration_) {
        Unbind(bullet);
        Bind(bullet);
    }
    btRaycastVehicle& vehicle = *sim_->vehicle;
    // The spring lengths belong to the place the car left, so they go back to rest.
    if (rb->body_->teleported) vehicle.resetSuspension();

    const std::string& where = gameObject().name();
    // Each input passes the guard before the clamp, since NaN fails every comparison and could
    // slip through a clamp.
    const float steer = Clamp(guard_.Check(steerInput, where, "steerInput"), -1.0f, 1.0f);
    const float throttle = Clamp(guard_.Check(throttleInput, where, "throttleInput"), -1.0f, 1.0f);
    const float brake = Clamp01(guard_.Check(brakeInput, where, "brakeInput"));
    const float handbrake = Clamp01(guard_.Check(handbrakeInput, where, "handbrakeInput"));
    const VehicleDefinition& d = definition_;
    const float speed = ForwardSpeed();

    const float reduction = Clamp01(std::fabs(speed) / d.steerReductionSpeed);
    // With a maximum of 30 degrees, a high-speed factor of 0.3 and half the reduction speed, the
    // angle is 30 * (1 - 0.7 * 0.5) = 19.5 degrees. Reversing reduces it in the same way.
    const float steerAngle = d.maxSteerAngle * steer * (1.0f - (1.0f - d.highSpeedSteerFactor) * reduction);

    float drive = 0.0f;
    if (throttle > 0.0f) drive = throttle * d.EngineForceAt(speed);
    // Reverse looks up the engine force by backward speed, and the negative throttle makes the
    // force point backwards. At reverseTopSpeed it stops.
    if (throttle < 0.0f && -speed < d.reverseTopSpeed) drive = throttle * d.EngineForceAt(-speed);
    // The brake overrides the throttle.
    if (brake > 0.0f) drive = 0.0f;

    const int count = wheelCount();
    // These counts are divisors below, but only for a wheel that is itself driven or unsteered, so
    // they are at least 1 there.
    int driven = 0;
    int unsteered = 0;
    for (const WheelDefinition& w : d.wheels) {
        driven += w.driven ? 1 : 0;
        unsteered += w.steered ? 0 : 1;
    }
    const float weight = d.mass * 9.81f;
    // Each wheel carries an equal share: 0.015 * 1200 kg * 9.81 / 4 is about 44 N.
    const float rolling = d.rollingResistance * weight / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
        const WheelDefinition& w = d.wheels[static_cast<std::size_t>(i)];
        // The handbrake acts on unsteered wheels only, and cuts their drive so that Bullet will
        // brake them.
        const bool handbraked = !w.steered && handbrake > 0.0f;
        float engine = w.driven && !handbraked ? drive / static_cast<float>(driven) : 0.0f;
        float braking = brake * d.brakeForce / static_cast<float>(count);
        if (handbraked) braking += handbrake * d.handbrakeForce / static_cast<float>(unsteered);
        // Rolling resistance eats into the drive; a coasting wheel feels it as a light brake, which also
        // holds a standing car still. Bullet only brakes wheels without engine force.
        if (std::fabs(engine) > rolling) {
            // copysign shrinks the force in either direction: 500 N becomes 456 and -500 becomes
            // -456.
            engine -= std::copysign(rolling, engine);
        } else {
            engine = 0.0f;
            braking += rolling;
        }
        vehicle.applyEngineForce(engine, i);
        vehicle.setBrake(braking * deltaTime, i);  // Bullet's brake is an impulse per step, N*s
        if (w.steered) vehicle.setSteeringValue(glm::radians(steerAngle), i);
        // Written every step so that grip returns on release. A full handbrake halves it, from 2
        // to 1 for example.
        vehicle.getWheelInfo(i).m_frictionSlip = handbraked ? d.grip * (1.0f - 0.5f * handbrake) : d.grip;
    }

    btRigidBody* chassis = rb->body_->rigid();
    const btVector3 velocity = chassis->getLinearVelocity();
    // Drag opposes the motion and grows with the square of speed: a coefficient of 0.4 at 30 m/s
    // gives 360 N.
    chassis->applyCentralForce(-velocity * (d.dragCoefficient * velocity.length()));
    // Must come before Bullet's step, which casts the wheel rays; PostStep reads the surfaces
    // afterwards.
    sim_->raycaster->BeginUpdate();
}

// Runs after the body's new pose is in the Transform, because the wheel rotations build on it.
void VehicleController::PostStep() {
    if (!sim_->vehicle) return;
    btRaycastVehicle& vehicle = *sim_->vehicle;
    const glm::quat body = transform().rotation();
    wheels_.resize(static_cast<std::size_t>(wheelCount()));
    for (int i = 0; i < wheelCount(); ++i) {
        WheelState& state = wheels_[static_cast<std::size_t>(i)];
        const btWheelInfo& info = vehicle.getWheelInfo(i);
        // Read the contact first: updating the wheel's transform clears it.
        state.grounded = info.m_raycastInfo.m_isInContact;
        state.suspensionLength = float(info.m_raycastInfo.m_suspensionLength);
        // False asks for the chassis pose of the finished step, not an interpolated one.
        vehicle.updateWheelTransform(i, false);
        state.position = ToGlm(info.m_worldTransform.getOrigin());
        // Read from the right: the wheel spins about its axle, then the steering turns that axle,
        // then the body's rotation applies.
        state.rotation = body * glm::angleAxis(float(info.m_steering), glm::vec3(0, 1, 0)) *
                         glm::angleAxis(float(info.m_rotation), glm::vec3(1, 0, 0));
        state.surface = state.grounded ? sim_->raycaster->Surface(i) : nullptr;
        state.steerAngle = glm::degrees(float(info.m_steering));
    }
}

float VehicleController::ForwardSpeed() const {
    const Rigidbody* rb = rigidbody_.Get();
    if (!rb) return 0.0f;
    // Negative when rolling backwards, and zero when sliding purely sideways.
    return glm::dot(rb->velocity(), transform().forward());
}

std::vector<const Collider*> VehicleController::colliders() const {
    std::vector<const Collider*> out;
    const Rigidbody* rb = rigidbody_.Get();
    if (!rb) return out;
    for (const Collider* c : gameObject().GetComponentsInChildren<Collider>(true)) {
        // Colliders attached to another Rigidbody further down are left out, so the vehicle's own
        // queries can still hit them.
        if (!c->isTrigger() && c->attachedRigidbody() == rb) out.push_back(c);
    }
    return out;
}

// The index must be in range; wheel() checks it first.
VehicleController::WheelState VehicleController::RestWheel(int index) const {
    WheelState state;
    state.position = transform().TransformPoint(definition_.wheels[static_cast<std::size_t>(index)].position);
    state.rotation = transform().rotation();
    state.suspensionLength = definition_.suspensionRestLength;
    return state;
}

VehicleController::WheelState VehicleController::wheel(int index) const {
    if (index < 0 || index >= wheelCount()) return {};
    // Before the first PostStep wheels_ is empty, so RestWheel answers with the defined position
    // and an uncompressed spring.
    if (static_cast<std::size_t>(index) < wheels_.size()) return wheels_[static_cast<std::size_t>(index)];
    return RestWheel(index);
}

const btRaycastVehicle* VehicleController::bulletVehicle() const {
    // Null while unbound, and a different object after each Bind, so the pointer should not be
    // kept across steps.
    return sim_->vehicle.get();
}

int VehicleController::groundedWheels() const {
    return static_cast<int>(
        std::count_if(wheels_.begin(), wheels_.end(), [](const WheelState& w) { return w.grounded; }));
}

bool VehicleController::Linecast(const glm::vec3& from, const glm::vec3& to, RaycastHit& hit,
                                 LayerMask layers) const {
    // The ignore list is gathered anew on each call, so colliders added or removed since are
    // accounted for.
    QueryFilter filter{layers, colliders(), false};
    return scene().RequireSystem<PhysicsWorld>().Linecast(from, to, hit, filter);
}

bool VehicleController::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                   float maxDistance, RaycastHit& hit, LayerMask layers) const {
    QueryFilter filter{layers, colliders(), false};
    return scene().RequireSystem<PhysicsWorld>().SphereCast(origin, radius, direction, maxDistance, hit,
                                                            filter);
}

CD_REGISTER_COMPONENT(VehicleController);

void VehicleController::Describe(ComponentType<VehicleController>& type) {
    // The inputs are exposed as plain fields and keep whatever is written; PreStep clamps its own
    // copies.
    type.Property("definition", &VehicleController::definition, &VehicleController::SetDefinition)
        .Field("steerInput", &VehicleController::steerInput)
        .Field("throttleInput", &VehicleController::throttleInput)
        .Field("brakeInput", &VehicleController::brakeInput)
        .Field("handbrakeInput", &VehicleController::handbrakeInput)
        .ReadOnly("valid", &VehicleController::valid)
        .ReadOnly("forwardSpeed", &VehicleController::ForwardSpeed)
        .ReadOnly("groundedWheels", &VehicleController::groundedWheels);
}

}  // namespace engine
