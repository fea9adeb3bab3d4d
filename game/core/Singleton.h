#pragma once
// The managers' one-instance rule: the first component of a class created takes its static slot, a later
// one destroys itself, and the slot is freed when its holder goes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <string_view>

namespace game {

// Call from Awake. Stores self in slot when it is empty; otherwise logs and destroys self (at the end of
// the frame). True when self holds the slot.
template <class T>
bool ClaimSingleton(T*& slot, T& self, std::string_view className) {
    if (slot && slot != &self) {
        engine::Log::Warning("{} on '{}' is a second instance and removes itself", className,
                             self.gameObject().path());
        self.scene().Destroy(self);
        return false;
    }
    slot = &self;
    return true;
}

// Call from OnDestroy: empties slot when self holds it.
template <class T>
void ReleaseSingleton(T*& slot, const T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace game
