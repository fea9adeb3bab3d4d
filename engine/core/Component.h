#pragma once
// Base of every behaviour attached to a GameObject. The scene calls the lifecycle hooks below in the
// order written above Scene::RunFrame; override the ones a component needs.

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"

#include <string>

namespace engine {

class GameObject;
class Transform;
class Scene;
class Time;
class Collider;
struct Collision;

class Component : public Lifetime {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    Scene& scene() const;
    const Time& time() const;

    // A disabled component gets no Update calls; its routines go on (only deactivating the object ends them).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // True once Destroy was called on this component or its object; it goes at the end of the frame.
    bool destroyQueued() const { return destroyQueued_; }

    template <typename T>
    T* GetComponent() const;

    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // A rule joining several fields, which scene data sets in any order: checked once a template has set
    // them all; the problem's text, or "" when they agree.
    virtual std::string CheckFields() const { return {}; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-frame hooks. The base ones do nothing but tell the scene, which then stops calling that
    // hook for this component: most classes leave two of the three alone, and a frame that skips them
    // touches far fewer objects. So an override never calls Component's own.
    virtual void FixedUpdate() { baseHooks_ |= kFixedUpdateHook; }
    virtual void Update() { baseHooks_ |= kUpdateHook; }
    virtual void LateUpdate() { baseHooks_ |= kLateUpdateHook; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

    // Physics hooks, called after each fixed step for the contacts of this object's colliders.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}

  private:
    friend class GameObject;
    friend class Scene;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableNotified_ = false;  // OnEnable was called and OnDisable not yet
    bool destroyQueued_ = false;
    bool destroyNotified_ = false;  // OnDisable/OnDestroy have run; freed at the end of the pass
    static constexpr unsigned char kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4;
    unsigned char baseHooks_ = 0;  // the per-frame hooks found to be the base's empty ones
};

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace engine
