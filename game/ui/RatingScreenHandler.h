#pragma once
// The rating prompt, opened as a modal screen after levels are completed: do you enjoy the game, then
// one to five stars, then the hand-over to the store's review. Its steps join with the rating flow;
// here are its parts.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "game/ui/UIScreenHandler.h"

#include <vector>

namespace game {

class RatingScreenHandler : public UIScreenHandler {
  public:
    // The filled stars, 1 to 5.
    std::vector<engine::Weak<engine::GameObject>> stars;
    engine::Weak<engine::GameObject> enjoyingStep;
    engine::Weak<engine::GameObject> starsStep;
    engine::Weak<engine::GameObject> submitGPStep;
    engine::Weak<engine::GameObject> starsSubmitButton;

  private:
    int _selectedStars = 0;

  public:
    CD_FIELDS(RatingScreenHandler, stars, enjoyingStep, starsStep, submitGPStep, starsSubmitButton,
              _selectedStars)
};

}  // namespace game
