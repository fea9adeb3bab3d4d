/*
 * Builds a rating panel in code and keeps its visibility in step with the review service. Awake
 * prepares the canvas and builds the panel hidden, and LateUpdate then shows or hides it to match
 * the service's panel state. The buttons change nothing on screen themselves: they pass a number
 * to the service through Choose, and the panel goes once the service no longer reports it open.
 */
#include "game/ui/ReviewPanelView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UiKit.h"
#include "sdk/review/ReviewService.h"

#include <string>

namespace game {

void ReviewPanelView::Awake() {
    // Only missing components are added, so an object that already has a rect or a canvas keeps
    // it; the sort order is applied either way.
    if (!GetComponent<engine::RectTransform>()) gameObject().AddComponent<engine::RectTransform>();
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) canvas = &gameObject().AddComponent<engine::Canvas>();
    canvas->SetSortOrder(sortOrder);
    Build();
}

// Built once, hidden while the service has no panel open.
void ReviewPanelView::Build() {
    using namespace uikit;
    engine::GameObject& root = AddChild(gameObject(), "Review Panel");
    Fill(root);
    Fill(AddImage(root, "Backdrop", kBackdrop, 0.0f, /*raycast=*/true).gameObject());  // takes every touch
    // Opaque: the store's panel is not the game's and nothing of the screen below shows through it.
    engine::Image& card = AddImage(root, "Card", Hex(0x1E2430), kCornerRadius, true);
    Place(card.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {960.0f, 520.0f});
    engine::Text& title = AddText(card.gameObject(), "Title", "Rate this game", 60, kText,
                                  engine::TextAnchor::MiddleCenter, true);
    Place(title.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -48.0f}, {880.0f, 80.0f});
    engine::Text& hint =
        AddText(card.gameObject(), "Hint", "Tap a star to rate Checkpoint Drive on the store.", 30,
                kTextSecondary, engine::TextAnchor::MiddleCenter);
    Place(hint.gameObject(), {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -136.0f}, {880.0f, 48.0f});
    for (int stars = 1; stars <= 5; ++stars) {
        // stars is captured by value, so each button keeps its own number after the loop has moved
        // on.
        engine::Button& star = AddButton(card.gameObject(), "Star " + std::to_string(stars), "\u2605", 72,
                                         kRaised, kHighlight, [this, stars] { Choose(stars); });
        // Star 1 sits at x = -320, star 3 at 0 and star 5 at 320. Steps of 160 with buttons 136
        // wide leave gaps of 24, and the row of 776 fits the 960 card.
        Place(star.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f},
              {(static_cast<float>(stars) - 3.0f) * 160.0f, 0.0f}, {136.0f, 136.0f});
    }
    // Reports 0, a number no star button gives.
    engine::Button& notNow =
        AddButton(card.gameObject(), "Not Now", "Not now", 48, kSecondary, kText, [this] { Choose(0); });
    Place(notNow.gameObject(), {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 48.0f}, {420.0f, 130.0f});
    // _card refers to the root, not to the child named "Card", so hiding it also removes the
    // backdrop that takes the touches. This component's own object stays active, which lets
    // LateUpdate bring the panel back.
    _card = &root;
    root.SetActive(false);
}

void ReviewPanelView::LateUpdate() {
    const auto* review = scene().services().Get<sdk::ReviewService>();
    // A missing service counts as a closed panel.
    const bool open = review && review->panelState() == sdk::ReviewPanelState::Open;
    // SetActive is called only when the state differs, not on each frame.
    if (engine::GameObject* card = _card.Get(); card && card->activeSelf() != open) card->SetActive(open);
}

void ReviewPanelView::Choose(int stars) {
    if (auto* review = scene().services().Get<sdk::ReviewService>()) review->ClosePanel(stars);
}

CD_REGISTER_COMPONENT(ReviewPanelView);

void ReviewPanelView::Describe(engine::ComponentType<ReviewPanelView>& type) {
    type.Operation("Choose", &ReviewPanelView::Choose);
}

}  // namespace game
