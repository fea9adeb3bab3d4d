/*
 * Keeps a tree of local poses and works out world poses from them on demand. Local changes go
 * through three setters, each of which stamps the transform from one global counter; world()
 * compares the newest stamp on the path to the root with the one its cache was built at, and
 * recomputes through the parent when they differ. World-space setters convert into the parent's
 * space and end in the same local setters. Parent and child links change together, so both sides
 * of the tree agree.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

namespace {

std::uint64_t g_lastVersion = 0;  // main thread only, like every transform change
// Scenes run on the main thread, but tests may build one elsewhere: a relaxed atomic keeps that clean.
std::atomic<std::uint64_t> hierarchyEpoch{0};

}  // namespace

void Transform::Touch() {
    version_ = ++g_lastVersion;
}

std::uint64_t Transform::LastVersion() {
    return g_lastVersion;
}

// A new stamp exceeds every earlier one, so a change anywhere up the chain raises this maximum.
// With the parent at 5 and the child at 7 the result is 7; moving the parent stamps it 8, and the
// child's cache, built at 7, no longer matches. Descendants need no visit when an ancestor moves.
std::uint64_t Transform::version() const {
    std::uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    // Normalizing here keeps rounding from building up over repeated Rotate calls.
    localRotation_ = glm::normalize(q);
    Touch();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    Touch();
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEulerDegrees(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(FromEulerDegrees(degrees));
}

const Transform::WorldPose& Transform::world() const {
    // The same products as without the cache, in the same order, so the figures are bit for bit the same.
    const std::uint64_t now = version();
    if (world_.version == now) return world_;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        // Recursion brings the ancestors' caches up to date first.
        const WorldPose& above = parent_->world();
        world_.matrix = above.matrix * local;
        world_.rotation = above.rotation * localRotation_;
        world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1.0f));
    } else {
        world_.matrix = local;
        world_.rotation = localRotation_;
        world_.position = localPosition_;
    }
    world_.version = now;
    return world_;
}

glm::mat4 Transform::localToWorldMatrix() const {
    return world().matrix;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return world().position;
}

glm::quat Transform::rotation() const {
    return world().rotation;
}

// Multiplies scales per axis up the chain and ignores rotations: 3 under a parent of 2 gives 6.
glm::vec3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return ToEulerDegrees(rotation());
}

void Transform::SetPosition(const glm::vec3& world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(const glm::quat& world) {
    // World rotation is parent times local, so the parent's inverse must stand on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * world : world);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(FromEulerDegrees(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& world, const glm::quat& rot) {
    SetPosition(world);
    SetRotation(rot);
}

float Transform::heading() const {
    return HeadingDegrees(rotation());
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

// Rotation only: unlike TransformPoint, neither scale nor translation applies.
glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(rotation()) * world;
}

void Transform::Rotate(const glm::vec3& localEulerDegrees) {
    // Multiplying on the right turns about the transform's own axes.
    SetLocalRotation(localRotation_ * FromEulerDegrees(localEulerDegrees));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
    // The stamp alone could still match: with own stamp 7 and parent 5, version() is 7 before and
    // after detaching, though the pose differs.
    world_.version = ~std::uint64_t{0};  // worked out under the old parent
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent == this || (parent && parent->IsChildOf(*this))) return;  // would make a cycle
    // Read before detaching, while the old parent still contributes to them.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 6 under a parent of scale 2 becomes local 3.
        SetLocalScale(worldScale / parentScale);
    }
    // Needed even when the local values are kept, since the new parent changes the world pose of
    // this transform and its descendants.
    Touch();
    hierarchyEpoch.fetch_add(1, std::memory_order_relaxed);
    owner_->OnParentChanged();
}

std::uint64_t Transform::HierarchyEpoch() {
    return hierarchyEpoch.load(std::memory_order_relaxed);
}

// Descends one level per name, taking the first matching child without backtracking. Empty
// segments are skipped, so "A//B" equals "A/B", and an empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (name.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject().name() == name) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

std::size_t Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<std::size_t>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts places after removal: moving A to 2 in [A, B, C] leaves [B, C], then gives [B,
// C, A]. Larger values are clamped to the end. No pose depends on sibling order, so nothing is
// stamped.
void Transform::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    std::erase(s, this);
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(std::min(index, s.size())), this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? parent_->children_.size() : 0);
}

// A transform counts as its own child here.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* p = this; p; p = p->parent_) {
        if (p == &other) return true;
    }
    return false;
}

}  // namespace engine
