/*
 * Walks from the object up to its root and refuses interaction at the first enabled CanvasGroup
 * that is not interactable.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable()) return false;
    }
    return true;
}

}  // namespace engine
