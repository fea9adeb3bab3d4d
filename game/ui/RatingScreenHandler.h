#pragma once
// The rating prompt, opened as a modal screen after levels are completed: do you enjoy the game (step 1),
// then one to five stars (step 2), then, for four or five stars, the hand-over to the store's in-app
// review (step 3). Only the step 1 answer is kept, in the settings record, and it decides whether
// GameManager::AskRating brings the prompt back. The review routines belong to this screen, so they
// stop when the prompt is closed or covered.

#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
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

    // The first time the prompt is shown in a run: fetch the review information ahead of need.
    void Start() override;

    // Back to step 1, no star shown and no submit.
    void StartRating();
    // Step 1's yes and no; the answer is stored and saved.
    void Enjoying(bool value);
    // Step 2's star buttons, 1 to 5.
    void SetStars(int number);
    // Step 2's submit: more than 3 stars go on to the store step, fewer close with a thank-you.
    void SubmitStarRating();
    // Step 3's "Rate now" (true) and "Not now" (false), and the end of the other paths.
    void RatingComplete(bool OpenGPPage);

    int selectedStars() const { return _selectedStars; }

  protected:
    void OpenSetup() override;

  private:
    int _selectedStars = 0;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<RatingScreenHandler>& type);
    CD_FIELDS(RatingScreenHandler, stars, enjoyingStep, starsStep, submitGPStep, starsSubmitButton,
              _selectedStars)
};

}  // namespace game
