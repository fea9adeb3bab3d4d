#include "game/ui/LayoutFix.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace game {

void LayoutFix::Awake() {
    _layoutGroup = GetComponent<engine::HorizontalOrVerticalLayoutGroup>();
    if (!_layoutGroup)
        engine::Log::Warning("LayoutFix on '{}': no horizontal or vertical layout group there", gameObject().path());
}

// The object's own components are enabled before its children count as active, so the rebuild made at
// once cannot see them yet; a second one at the end of the frame, still before the frame is drawn, does.
// Shown from the late steps of a frame (after the automatic layout pass), the group would otherwise be
// drawn once with its old layout.
void LayoutFix::OnEnable() {
    Rebuild();
    StartRoutine(RebuildAtEndOfFrame());
}

engine::Routine LayoutFix::RebuildAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    Rebuild();
}

void LayoutFix::Rebuild() {
    engine::HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get();
    if (auto* rect = group ? group->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

CD_REGISTER_COMPONENT(LayoutFix);

}  // namespace game
