#pragma once
// One tile of the level select: starts its level, or shows a lock while the levels before it are not
// opened yet (levels open one at a time), and the stars the level has earned.

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"

namespace engine {
class Button;
}

namespace game {

class UIStarsHandler;

class LevelSelectButtonHandler : public engine::Component {
  public:
    // The level this tile starts (from 1); 0 or less is never playable.
    int levelId = 0;
    // Over the tile while the level is locked.
    engine::Weak<engine::GameObject> lockImage;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Locked while levelId is below 1 or more than one past the levels opened: the overlay shows and the
    // button cannot be pressed.
    void SetLockState();
    // The tile was tapped: the level loads, with an interstitial when one is to be had.
    void OnClickHandler();

    bool locked() const;

  private:
    engine::Weak<engine::Button> _button;
    engine::Weak<UIStarsHandler> _starsHandler;
    engine::Subscription _clicked;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<LevelSelectButtonHandler>& type);
    CD_FIELDS(LevelSelectButtonHandler, levelId, lockImage, _button, _starsHandler)
};

}  // namespace game
