/*
 * Joins a collider to the scene's PhysicsWorld while it is enabled and passes later changes on to
 * it. world_ is set only between OnEnable and OnDisable, so setters called outside that span just
 * store their values for the body built later.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

void Collider::SetTrigger(bool trigger) {
    // Setting the same value again must not end the running pairs.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    // Its pairs change kind: end them and start afresh.
    if (world_) {
        world_->Disable(*this);
        world_->Enable(*this);
    }
}

void Collider::SetCenter(const glm::vec3& center) {
    center_ = center;
    MarkChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Without a body, the search starts at this object and climbs its parents, passing over a
    // Rigidbody that is inactive or disabled.
    if (body_) return body_->rigidbody;
    for (GameObject* o = &gameObject(); o; o = o->parent()) {
        if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

void Collider::OnEnable() {
    world_ = &scene().RequireSystem<PhysicsWorld>();
    world_->Enable(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Disable(*this);
    world_ = nullptr;
}

void Collider::MarkChanged() {
    if (world_) world_->Changed(*this);
}

CD_REGISTER_COMPONENT(Collider);

void Collider::Describe(ComponentType<Collider>& type) {
    // Shape values set before the collider is enabled are those its body is built with.
    type.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
        .Property("center", &Collider::center, &Collider::SetCenter)
        .ReadOnly("inWorld", &Collider::inWorld);
}

}  // namespace engine
