#pragma once
// A faster GetComponent for final component classes: compares exact types instead of trying a
// dynamic_cast on every component (which, through a control's several bases, costs far more). Used on
// the hot paths of layout and hit testing.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <type_traits>
#include <typeinfo>

namespace engine {

template <typename T>
T* FindExact(const GameObject& object) {
    static_assert(std::is_final_v<T>, "FindExact<T> needs a final T; use GetComponent<T> otherwise");
    for (const auto& component : object.components()) {
        if (typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
    }
    return nullptr;
}

}  // namespace engine
