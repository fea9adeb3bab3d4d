#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group && group->enabled() && !group->interactable()) return false;
    }
    return true;
}

CD_REGISTER_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(ComponentType<CanvasGroup>& type) {
    type.Property("alpha", &CanvasGroup::alpha, &CanvasGroup::SetAlpha)
        .Property("interactable", &CanvasGroup::interactable, &CanvasGroup::SetInteractable)
        .Property("blocksRaycasts", &CanvasGroup::blocksRaycasts, &CanvasGroup::SetBlocksRaycasts);
}

}  // namespace engine
