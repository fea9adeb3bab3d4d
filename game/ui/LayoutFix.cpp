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

void LayoutFix::OnEnable() {
    engine::HorizontalOrVerticalLayoutGroup* group = _layoutGroup.Get();
    if (auto* rect = group ? group->GetComponent<engine::RectTransform>() : nullptr)
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

CD_REGISTER_COMPONENT(LayoutFix);

}  // namespace game
