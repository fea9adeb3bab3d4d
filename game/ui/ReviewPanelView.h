#pragma once
// Draws the store's in-app review panel while the review service has it open: a small "Rate this game"
// card with five stars and "Not now" above everything else. Choosing closes the panel through the
// service, which then answers the game's launch of the review flow. Put it on a root object of its own:
// it carries its own canvas.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class GameObject;
}

namespace game {

class ReviewPanelView : public engine::Component {
  public:
    int sortOrder = 1100;  // above the ad layer: the store's panel covers the game

    void Awake() override;
    void LateUpdate() override;

    // What the player chose: 1 to 5 stars, or 0 for "Not now".
    void Choose(int stars);

    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<ReviewPanelView>& type);
    CD_FIELDS(ReviewPanelView, sortOrder)

  private:
    void Build();

    engine::Weak<engine::GameObject> _card;
};

}  // namespace game
