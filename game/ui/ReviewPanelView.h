#pragma once
// Shows the store's in-app review panel (the template UI/ReviewPanel, whose top object carries this)
// while the review service has it open, and hides it otherwise. The panel's stars and "Not now" call
// Choose, which closes the panel through the service; the service then answers the game's launch of the
// review flow.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class GameObject;
}

namespace game {

class ReviewPanelView : public engine::Component {
  public:
    // The child drawn while the panel is open.
    static constexpr const char* kPanelName = "Review Panel";

    void Awake() override;
    void LateUpdate() override;

    // What the player chose: 1 to 5 stars, or 0 for "Not now".
    void Choose(int stars);

    // What scene data, invoke and inspect reach (in the .cpp).
    static void Describe(engine::ComponentType<ReviewPanelView>& type);

  private:
    engine::Weak<engine::GameObject> _panel;
};

}  // namespace game
