#include "game/ui/ReviewPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scenedata/ComponentType.h"
#include "sdk/review/ReviewService.h"

namespace game {

void ReviewPanelView::Awake() {
    if (engine::Transform* panel = transform().Find(kPanelName)) {
        _panel = &panel->gameObject();
    } else {
        engine::Log::Error("ReviewPanelView: '{}' has no child '{}' to show", gameObject().path(),
                           kPanelName);
    }
}

void ReviewPanelView::LateUpdate() {
    const auto* review = scene().services().Get<sdk::ReviewService>();
    const bool open = review && review->panelState() == sdk::ReviewPanelState::Open;
    if (engine::GameObject* panel = _panel.Get(); panel && panel->activeSelf() != open)
        panel->SetActive(open);
}

void ReviewPanelView::Choose(int stars) {
    if (auto* review = scene().services().Get<sdk::ReviewService>()) review->ClosePanel(stars);
}

CD_REGISTER_COMPONENT(ReviewPanelView);

void ReviewPanelView::Describe(engine::ComponentType<ReviewPanelView>& type) {
    type.Operation("Choose", &ReviewPanelView::Choose);
}

}  // namespace game
