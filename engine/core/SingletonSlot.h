#pragma once
// The static "Instance" slot of a manager component. The first instance to claim it in Awake holds it;
// it reads null once that instance is destroyed, and so also once its scene shuts down, so a later scene
// in the same process (a test) never sees a dangling instance. Main thread.
//
//   static inline engine::SingletonSlot<AdManager> Instance;
//   void AdManager::Awake() {
//       if (!Instance.Claim(*this, engine::Duplicates::DestroyComponent)) return;
//       ...
//   }

#include "engine/core/Component.h"
#include "engine/core/TypeName.h"
#include "engine/core/Weak.h"

#include <string_view>
#include <type_traits>

namespace engine {

// What a later instance does while the slot is held.
enum class Duplicates {
    Ignore,            // it stays in the scene but does nothing: its Awake returns early
    DestroyComponent,  // it removes itself at the end of the frame
    DestroyObject,     // it removes its whole object at the end of the frame
};

namespace detail {
// Logs the duplicate and carries out the policy.
void DisposeDuplicate(Component& duplicate, const Component& held, Duplicates policy, std::string_view type);
}  // namespace detail

template <typename T>
class SingletonSlot {
  public:
    // Makes self the instance and returns true when the slot is empty, already self, or held by an
    // instance being destroyed. Otherwise self is a duplicate: it is dealt with by policy (with a warning
    // naming both objects) and false is returned, and Awake should return at once.
    bool Claim(T& self, Duplicates policy) {
        static_assert(std::is_base_of_v<Component, T>,
                      "SingletonSlot<T>: T must derive from engine::Component");
        const T* held = held_.Get();
        if (held && held != &self && !held->destroyQueued()) {
            detail::DisposeDuplicate(self, *held, policy, TypeName<T>());
            return false;
        }
        held_ = &self;
        return true;
    }

    // The instance, or null when none claimed the slot or it was destroyed.
    T* Get() const { return held_.Get(); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const T* other) const { return Get() == other; }

    // Forgets the instance now (state reset outside a scene's teardown).
    void Clear() { held_.Reset(); }

  private:
    Weak<T> held_;
};

}  // namespace engine
