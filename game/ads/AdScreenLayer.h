#pragma once
// The layer adverts are drawn on: a canvas over every screen of the game, on the ad manager's root
// object, holding the interstitial wait screen and what the ad network shows. Everything on that object
// runs while an advert covers the game (engine::GameObject::SetRunsWhileCovered).

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"

namespace game {

class AdScreenLayer : public engine::Component {
  public:
    // Above the game's canvases (which keep the default order 0).
    int sortOrder = 1000;

    // Adds the canvas (its object must be a root) and keeps its object running under the cover.
    void Awake() override;

    CD_FIELDS(AdScreenLayer, sortOrder)
};

}  // namespace game
