#pragma once
// Sends a pointer event to the components of an object that implement its handler interface, or finds
// the object that would take it, bubbling up the parents. Only active, enabled components count.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <vector>

namespace engine {

// The enabled components of object implementing Handler, in component order.
template <typename Handler>
std::vector<Handler*> HandlersOn(const GameObject& object) {
    std::vector<Handler*> out;
    if (!object.activeInHierarchy()) return out;
    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (auto* handler = dynamic_cast<Handler*>(component.get())) out.push_back(handler);
    }
    return out;
}

// The first object from start upwards with a component implementing Handler, or null.
template <typename Handler>
GameObject* FindEventHandler(GameObject* start) {
    for (GameObject* o = start; o; o = o->parent()) {
        if (!HandlersOn<Handler>(*o).empty()) return o;
    }
    return nullptr;
}

// Calls call(handler) on target's handlers (collected first, so a handler may add components); each is
// checked to be still active and enabled when its turn comes. Returns whether any was called.
template <typename Handler, typename Call>
bool ExecuteEvent(GameObject* target, Call&& call) {
    if (!target) return false;
    bool any = false;
    for (Handler* handler : HandlersOn<Handler>(*target)) {
        if (auto* component = dynamic_cast<Component*>(handler);
            component && !component->isActiveAndEnabled())
            continue;
        call(*handler);
        any = true;
    }
    return any;
}

// ExecuteEvent on the nearest object from start upwards that has a Handler; returns that object or null.
template <typename Handler, typename Call>
GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
    GameObject* target = FindEventHandler<Handler>(start);
    if (target) ExecuteEvent<Handler>(target, call);
    return target;
}

}  // namespace engine
