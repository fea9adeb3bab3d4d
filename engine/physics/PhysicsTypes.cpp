/*
 * Binds the physics components to the type registry so that scene data can read and write them by
 * name. A Property goes through the component's getter and setter, so a write has the same effects
 * as a call from code, while a Field binds the data member itself and a ReadOnly entry has no
 * setter. Collider comes first, and the four shapes name it as their base instead of repeating its
 * entries.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "engine/physics/VehicleViewConfig.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    // Shape values set before the collider is enabled are those its body is built with.
    RegisterType<Collider>(types, "Collider")
        .Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter)
        .ReadOnly("inWorld", &Collider::inWorld);
    RegisterType<BoxCollider>(types, "BoxCollider")
        .Base<Collider>()
        .Property("size", &BoxCollider::size, &BoxCollider::SetSize);
    RegisterType<SphereCollider>(types, "SphereCollider")
        .Base<Collider>()
        .Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
    // Radius and height have separate setters, so data that changes both makes two calls on the
    // collider.
    RegisterType<CapsuleCollider>(types, "CapsuleCollider")
        .Base<Collider>()
        .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
        .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight);
    // Its triangles come from code (a C++ template builder); data places it and may make it a trigger.
    RegisterType<MeshCollider>(types, "MeshCollider")
        .Base<Collider>()
        .ReadOnly("triangles",
                  [](const MeshCollider& c) { return static_cast<int>(c.mesh().indices.size() / 3); });

    // Writing mass or centerOfMass queues the body for a rebuild, and so does isKinematic when its
    // value changes; the two velocities go straight to a built body. Reading centerOfMass gives
    // the automatic centre when none is set, so writing that value back fixes it as an explicit
    // one. The entry offers no way to return to the automatic centre.
    RegisterType<Rigidbody>(types, "Rigidbody")
        .Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
        .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
        .Property("centerOfMass", &Rigidbody::centerOfMass, &Rigidbody::SetCenterOfMass)
        .Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity)
        .Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity)
        .ReadOnly("inWorld", &Rigidbody::inWorld);

    // The four inputs are plain fields, so a write only stores the number. The last three entries
    // are results that data can watch but not set.
    RegisterType<VehicleController>(types, "VehicleController")
        .Property("definition", &VehicleController::definition, &VehicleController::SetDefinition)
        .Field("steerInput", &VehicleController::steerInput)
        .Field("throttleInput", &VehicleController::throttleInput)
        .Field("brakeInput", &VehicleController::brakeInput)
        .Field("handbrakeInput", &VehicleController::handbrakeInput)
        .ReadOnly("valid", &VehicleController::valid)
        .ReadOnly("forwardSpeed", &VehicleController::ForwardSpeed)
        .ReadOnly("groundedWheels", &VehicleController::groundedWheels);
    // Plain values without setters: nothing is notified when one changes, so a reader sees the new
    // value the next time it looks.
    RegisterType<VehicleViewConfig>(types, "VehicleViewConfig")
        .Field("lookAtPoint", &VehicleViewConfig::lookAtPoint)
        .Field("viewDistance", &VehicleViewConfig::viewDistance)
        .Field("viewHeight", &VehicleViewConfig::viewHeight)
        .Field("viewDamping", &VehicleViewConfig::viewDamping);
}

}  // namespace engine
