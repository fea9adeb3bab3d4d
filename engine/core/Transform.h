#pragma once
// Position, rotation and scale of a scene object relative to its parent, and the object hierarchy.
// Axes: +Y is up, +Z is forward and +X is right; a positive rotation about +Y turns forward towards right.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    // Local values are relative to the parent (or the world for a root).
    const glm::vec3& localPosition() const { return localPosition_; }
    const glm::quat& localRotation() const { return localRotation_; }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    // Euler angles in degrees, applied about Z, then X, then Y.
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World-space values, computed through the parents.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& world);
    void SetRotation(const glm::quat& world);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& world, const glm::quat& rotation);
    // Heading in degrees about the vertical axis, [0, 360): 0 faces +Z, 90 faces +X.
    float heading() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;
    void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
    void Rotate(const glm::vec3& localEulerDegrees);

    // Hierarchy. SetParent keeps the world pose when worldPositionStays is true.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Transform* GetChild(std::size_t index) const {
        return index < children_.size() ? children_[index] : nullptr;
    }
    // Finds a descendant by a "/"-separated path of child names, e.g. "Body/Wheel FL".
    Transform* Find(std::string_view path) const;
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever this transform or a parent moves; physics uses it to notice hand-made moves.
    std::uint64_t version() const;
    // This transform's own share of version(), its parents left out.
    std::uint64_t localVersion() const { return version_; }
    // The newest version any transform was given (they all come from one counter): while it stays put, no
    // transform anywhere has moved.
    static std::uint64_t LastVersion();
    // Bumped whenever any transform changes parent, so caches of what lies above an object (whether a
    // button may be pressed) know when to look again instead of walking the parents every frame.
    static std::uint64_t HierarchyEpoch();

  private:
    friend class GameObject;
    friend class Scene;
    void Touch();
    void DetachFromParent();

    // The world pose, worked out again only when this transform or a parent moved since (version()):
    // cameras and physics ask for positions many times a frame, each a walk up the parents otherwise.
    struct WorldPose {
        glm::mat4 matrix{1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 position{0.0f};
        std::uint64_t version = ~std::uint64_t{0};  // none worked out yet
    };
    const WorldPose& world() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    std::uint64_t version_ = 0;
    mutable WorldPose world_;
};

}  // namespace engine
