/*
 * Keeps the list of touching collider pairs from step to step and tells both sides what changed.
 * Gather fills gathered_ from Bullet, then Dispatch makes it the new live_, compares it with the
 * old list and sends each result through Deliver. Gather has to run before every Dispatch, which
 * leaves gathered_ empty: a second Dispatch alone would end every pair. Callbacks may take
 * colliders out of the world, so EndPairsOf can edit live_ in the middle of a Dispatch, and the
 * loops there are built to allow it.
 */
#include "engine/physics/ContactTracker.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/physics/Rigidbody.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine {
namespace {

// Contacts further apart than this (metres) that carried no impulse are Bullet's look-ahead, not touches.
constexpr btScalar kContactSlop = btScalar(0.01);
constexpr std::size_t kMaxPointsPerPair = 8;

// Velocity of the body at a world point: linear plus spin times arm. A spin of 2 rad/s about y
// adds (0, 0, -2) at a point 1 m along x. Static and kinematic bodies count as standing still.
glm::vec3 VelocityAt(const PhysicsBody& body, const btVector3& point) {
    if (body.kind != PhysicsBody::Kind::Dynamic) return glm::vec3(0.0f);
    const btVector3 arm = point - body.object->getWorldTransform().getOrigin();
    return ToGlm(body.savedVelocity + body.savedAngularVelocity.cross(arm));
}

// The objects that hear about a collider's contacts: its own, and its body's when that sits higher up.
template <typename Fn>
void ForEachReceiver(Collider& self, Rigidbody* carrier, Fn&& call) {
    GameObject* objects[2] = {&self.gameObject(), nullptr};
    // When the Rigidbody sits on the collider's own object, the second slot stays null, so its
    // components are not called twice.
    if (carrier && &carrier->gameObject() != objects[0]) objects[1] = &carrier->gameObject();
    for (GameObject* object : objects) {
        if (!object || !object->activeInHierarchy() || object->destroyQueued()) continue;
        // A callback may add or destroy components, so the loop runs over a copied list of weak
        // handles and looks each one up just before its call.
        std::vector<Weak<Component>> receivers;
        receivers.reserve(object->components().size());
        for (const auto& c : object->components()) receivers.emplace_back(c.get());
        for (const Weak<Component>& receiver : receivers) {
            if (Component* c = receiver.Get()) call(*c);
        }
    }
}

void SendTrigger(Collider& self, Rigidbody* carrier, Collider& other, int phase) {
    ForEachReceiver(self, carrier, [&](Component& c) {
        if (phase == 0) c.OnTriggerEnter(other);
        if (phase == 1) c.OnTriggerStay(other);
        if (phase == 2) c.OnTriggerExit(other);
    });
}

void SendCollision(Collider& self, Rigidbody* carrier, const Collision& collision, int phase) {
    ForEachReceiver(self, carrier, [&](Component& c) {
        if (phase == 0) c.OnCollisionEnter(collision);
        if (phase == 1) c.OnCollisionStay(collision);
        if (phase == 2) c.OnCollisionExit(collision);
    });
}

// A collider carried by a Rigidbody is logged under the body's object, so all parts of a compound
// body share one name.
std::string BodyName(const Collider& collider, const Rigidbody* carrier) {
    return carrier ? carrier->gameObject().name() : collider.gameObject().name();
}

}  // namespace

// Gives a pair the same entry whichever way round Bullet reports it: ids 7 and 3 become idA 3, idB
// 7 and key (3 << 32) | 7. The search starts at the back because points of one manifold arrive in
// a row. The returned reference holds only until the next call, as adding an entry may move the
// vector.
ContactTracker::Pair& ContactTracker::FindOrAdd(Collider& c0, Collider& c1, const PhysicsBody& b0,
                                                const PhysicsBody& b1, bool trigger) {
    const bool firstIsA = c0.id_ < c1.id_;
    const std::uint32_t idA = firstIsA ? c0.id_ : c1.id_;
    const std::uint32_t idB = firstIsA ? c1.id_ : c0.id_;
    const std::uint64_t key = (std::uint64_t{idA} << 32) | idB;
    for (auto it = gathered_.rbegin(); it != gathered_.rend(); ++it) {
        if (it->key == key) return *it;
    }
    Pair& pair = gathered_.emplace_back();
    pair.key = key;
    pair.idA = idA;
    pair.idB = idB;
    pair.trigger = trigger;
    pair.a = firstIsA ? &c0 : &c1;
    pair.b = firstIsA ? &c1 : &c0;
    pair.rigidbodyA = (firstIsA ? b0 : b1).rigidbody;
    pair.rigidbodyB = (firstIsA ? b1 : b0).rigidbody;
    pair.aDynamic = (firstIsA ? b0 : b1).kind == PhysicsBody::Kind::Dynamic;
    return pair;
}

void ContactTracker::AddPoint(Pair& pair, const btManifoldPoint& point, bool body0IsA, const PhysicsBody& b0,
                              const PhysicsBody& b1) {
    // Bullet's normal points from body 1 towards body 0.
    const glm::vec3 normal = ToGlm(point.m_normalWorldOnB) * (body0IsA ? 1.0f : -1.0f);
    pair.impulseOnA += normal * point.getAppliedImpulse();
    const btVector3 middle = (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * btScalar(0.5);
    const glm::vec3 v0 = VelocityAt(b0, middle);
    const glm::vec3 v1 = VelocityAt(b1, middle);
    pair.relativeVelocitySum += body0IsA ? v0 - v1 : v1 - v0;
    ++pair.relativeVelocityCount;
    // Past the cap only the point list stops growing; the impulse sum and the velocity average
    // above still count this contact.
    if (pair.points.size() >= kMaxPointsPerPair) return;
    const glm::vec3 onBody0 = ToGlm(point.getPositionWorldOnA());
    const glm::vec3 onBody1 = ToGlm(point.getPositionWorldOnB());
    pair.points.push_back(
        {body0IsA ? onBody0 : onBody1, body0IsA ? onBody1 : onBody0, normal, point.getDistance()});
}

void ContactTracker::Gather(btCollisionDispatcher& dispatcher) {
    gathered_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // Bullet keeps a manifold while two bounding boxes overlap, even when it holds no contact
        // point.
        if (count == 0) continue;
        const PhysicsBody* b0 = PhysicsBody::Of(m->getBody0());
        const PhysicsBody* b1 = PhysicsBody::Of(m->getBody1());
        if (!b0 || !b1) continue;
        const bool trigger = b0->isTrigger() || b1->isTrigger();
        for (int j = 0; j < count; ++j) {
            const btManifoldPoint& point = m->getContactPoint(j);
            // Triggers count only from zero distance down. Solids also count within the slop, or
            // further apart if the solver pushed: at 0.02 m a point without impulse is dropped and
            // one with impulse kept, while at 0.005 m both stay.
            if (trigger ? point.getDistance() > 0
                        : (point.getDistance() > kContactSlop && point.getAppliedImpulse() <= 0))
                continue;
            Collider* c0 = b0->ColliderAt(point.m_index0);
            Collider* c1 = b1->ColliderAt(point.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            Pair& pair = FindOrAdd(*c0, *c1, *b0, *b1, trigger);
            if (!trigger) AddPoint(pair, point, pair.idA == c0->id_, *b0, *b1);
        }
    }
    // Dispatch's walk and FindLive's binary search both need this order. It also makes the
    // callback order follow collider ids instead of Bullet's manifold order.
    std::sort(gathered_.begin(), gathered_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

// Null when the pair is no longer live. The pointer is good only until live_ changes, which any
// callback can cause.
ContactTracker::Pair* ContactTracker::FindLive(std::uint64_t key) {
    auto it = std::lower_bound(live_.begin(), live_.end(), key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != live_.end() && it->key == key ? &*it : nullptr;
}

void ContactTracker::Dispatch(std::int64_t step) {
    step_ = step;
    dispatching_ = true;
    std::vector<Pair> previous;
    // The old list becomes a local that callbacks cannot reach, so the pointers in ended stay
    // valid. live_ already holds the new step when the first callback runs.
    previous.swap(live_);
    live_.swap(gathered_);
    gathered_.clear();

    // Both lists are sorted by key: one walk finds what ended, began and went on.
    std::vector<const Pair*> ended;
    // Keys, not pointers: EndPairsOf may erase from live_ during a callback and shift the entries
    // behind.
    std::vector<std::pair<std::uint64_t, Phase>> current;
    std::size_t i = 0;
    std::size_t j = 0;
    // With previous keys 10, 20, 30 and live keys 20, 30, 40, pair 10 has ended, 20 and 30 stay
    // and 40 enters.
    while (i < previous.size() || j < live_.size()) {
        if (j == live_.size() || (i < previous.size() && previous[i].key < live_[j].key)) {
            ended.push_back(&previous[i++]);
        } else if (i == previous.size() || live_[j].key < previous[i].key) {
            current.emplace_back(live_[j++].key, Phase::Enter);
        } else {
            // Carried over now because an earlier callback in this dispatch may remove the
            // collider before its Stay; the Exit for the older Enter is then still owed.
            live_[j].entered = previous[i++].entered;
            current.emplace_back(live_[j++].key, Phase::Stay);
        }
    }
    for (const Pair* pair : ended) Deliver(*pair, Phase::Exit);
    for (const auto& [key, phase] : current) {
        // A callback may have taken a collider out of the world since: its pair then ended already, and
        // one that never entered gets no Exit either.
        Pair* pair = FindLive(key);
        if (!pair) continue;
        // Set before delivery, so a collider that disables itself inside its own Enter still gets
        // an Exit. The copy below outlives the live entry that such a callback erases.
        pair->entered = true;
        const Pair copy = *pair;
        Deliver(copy, phase);
    }
    // An Exit callback may remove more colliders and refill the queue, so each batch is swapped
    // out before it is walked and the loop runs until nothing is added.
    while (!pendingExits_.empty()) {
        std::vector<Pair> exits;
        exits.swap(pendingExits_);
        for (const Pair& pair : exits) Deliver(pair, Phase::Exit);
    }
    dispatching_ = false;
}

void ContactTracker::EndPairsOf(const Collider& collider) {
    const std::uint32_t id = collider.id_;
    if (id == 0) return;
    std::vector<Pair> ended;
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->idA == id || it->idB == id) {
            ended.push_back(std::move(*it));
            // Erasing keeps the remaining entries in key order, which FindLive relies on.
            it = live_.erase(it);
        } else {
            ++it;
        }
    }
    if (dispatching_) {
        for (Pair& pair : ended) pendingExits_.push_back(std::move(pair));
        return;
    }
    for (const Pair& pair : ended) Deliver(pair, Phase::Exit);
}

void ContactTracker::Deliver(const Pair& pair, Phase phase) {
    // Covers pairs removed between Gather and their Enter: the receivers never heard of the
    // contact, so they hear no end of it.
    if (phase == Phase::Exit && !pair.entered) return;
    Collider* a = pair.a.Get();
    Collider* b = pair.b.Get();
    // Once either collider is destroyed, neither side is called, not even for Exit.
    if (!a || !b) return;
    Rigidbody* rbA = pair.rigidbodyA.Get();
    Rigidbody* rbB = pair.rigidbodyB.Get();
    // SendTrigger and SendCollision test for 0, 1 and 2, so Phase must keep the order Enter, Stay,
    // Exit.
    const int p = static_cast<int>(phase);
    if (pair.trigger) {
        if (phase != Phase::Stay) {
            // The log names the trigger first and the visitor second; if both are triggers, the
            // one with the lower id leads.
            const bool aIsTrigger = a->isTrigger();
            log_.Add({phase == Phase::Enter ? "trigger_enter" : "trigger_exit",
                      aIsTrigger ? BodyName(*a, rbA) : BodyName(*b, rbB),
                      aIsTrigger ? BodyName(*b, rbB) : BodyName(*a, rbA), glm::vec3(0.0f), 0.0f, step_});
        }
        SendTrigger(*a, rbA, *b, p);
        SendTrigger(*b, rbB, *a, p);
        return;
    }

    const bool ended = phase == Phase::Exit;
    const glm::vec3 impulse = ended ? glm::vec3(0.0f) : pair.impulseOnA;
    const glm::vec3 relative =
        ended || pair.relativeVelocityCount == 0
            ? glm::vec3(0.0f)
            : pair.relativeVelocitySum / static_cast<float>(pair.relativeVelocityCount);
    if (phase == Phase::Enter) {
        // Puts the moving body first in the log, with the impulse it received. For a static wall
        // as a and a car as b, aDynamic is false and rbB is set, so the car leads and the impulse
        // is negated.
        const bool aFirst = pair.aDynamic || !rbB;
        log_.Add({"collision_enter", aFirst ? BodyName(*a, rbA) : BodyName(*b, rbB),
                  aFirst ? BodyName(*b, rbB) : BodyName(*a, rbA), aFirst ? impulse : -impulse,
                  glm::length(relative), step_});
    }
    Collision forA;
    forA.collider = b;
    forA.rigidbody = rbB;
    forA.impulse = impulse;
    forA.relativeVelocity = relative;
    // The mirror image for b: impulse, relative velocity and normals change sign, and each side
    // gets the contact positions on the other's surface.
    Collision forB;
    forB.collider = a;
    forB.rigidbody = rbA;
    forB.impulse = -impulse;
    forB.relativeVelocity = -relative;
    if (!ended) {
        for (const Point& point : pair.points) {
            forA.contacts.push_back({point.onB, point.normalTowardA, point.separation});
            forB.contacts.push_back({point.onA, -point.normalTowardA, point.separation});
        }
    }
    SendCollision(*a, rbA, forA, p);
    SendCollision(*b, rbB, forB, p);
}

}  // namespace engine
