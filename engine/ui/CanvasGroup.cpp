/*
 * Keeps one counter, shared by all groups, that moves when a change to a group may alter the
 * answer of AllowsInteraction. That query walks from an object up to its root and stops at the
 * first enabled group that forbids interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"

#include <atomic>

namespace engine {

namespace {
// Relaxed ordering is enough because the counter only signals a change and publishes no other
// data.
std::atomic<std::uint64_t> epoch{0};
void Bump() { epoch.fetch_add(1, std::memory_order_relaxed); }
}  // namespace

std::uint64_t CanvasGroup::Epoch() {
    return epoch.load(std::memory_order_relaxed);
}

void CanvasGroup::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    Bump();
}

CanvasGroup::~CanvasGroup() {
    Bump();
}

void CanvasGroup::OnEnable() {
    Bump();
}

void CanvasGroup::OnDisable() {
    Bump();
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        // A disabled group counts as absent, so the walk goes on to the parents.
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
