/*
 * Leads the player through the rating prompt by showing one step object and hiding the others.
 * Opening resets to the first step, Enjoying goes on to the stars or ends the prompt, and SetStars
 * records the number that SubmitStarRating uses to choose between the store step and a thank-you.
 * The endings all pass through RatingComplete, which closes the modal screen.
 */
#include "game/ui/RatingScreenHandler.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/ui/ScreenCalls.h"
#include "game/ui/UIManager.h"

#include <string>

namespace game {

namespace {

constexpr const char* kThanksTitle = "Thanks for your feedback!";
constexpr const char* kThanksMessage = "Rating submitted successfully!";

}  // namespace

void RatingScreenHandler::Start() {
    if (GameManager* session = GameManager::Instance.Get()) StartRoutine(session->RequestReviewInfo());
}

void RatingScreenHandler::OpenSetup() {
    ui::HideBanner();
    StartRating();
}

// _selectedStars keeps its old value here; the submit button stays hidden until SetStars has
// written a new one.
void RatingScreenHandler::StartRating() {
    ui::Show(enjoyingStep, true);
    ui::Show(starsStep, false);
    ui::Show(submitGPStep, false);
    for (const auto& star : stars) ui::Show(star, false);
    ui::Show(starsSubmitButton, false);
}

void RatingScreenHandler::Enjoying(bool value) {
    FirebaseAnalyticsManager::LogEvent("rate_promp_enjoyed", value ? "True" : "False");
    if (value) {
        ui::Show(enjoyingStep, false);
        ui::Show(starsStep, true);
    } else {
        RatingComplete(false);
    }
    SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    SettingsData& settings = store->settings;
    // The first answer is the one kept. After a yes and, at a later prompt, a no,
    // firstRatingPromptAnswer is still true and only secondRatingPrompt has changed.
    if (settings.firstRatingPrompt) {
        settings.secondRatingPrompt = true;
    } else {
        settings.firstRatingPrompt = true;
        settings.firstRatingPromptAnswer = value;
    }
    store->SaveData();
}

void RatingScreenHandler::SetStars(int number) {
    ui::Show(starsSubmitButton, true);
    _selectedStars = number;
    // With number 3, indexes 0 to 2 are shown and 3 and 4 hidden, so going from five stars down to
    // three also clears the surplus.
    for (std::size_t i = 0; i < stars.size(); ++i) ui::Show(stars[i], static_cast<int>(i) < number);
}

void RatingScreenHandler::SubmitStarRating() {
    if (_selectedStars > 3) {
        ui::Show(starsStep, false);
        ui::Show(submitGPStep, true);
    } else {
        RatingComplete(false);
        UIManager::ShowMessage(kThanksTitle, kThanksMessage);
    }
    FirebaseAnalyticsManager::LogEvent("rate_promp_stars", std::to_string(_selectedStars));
}

// The launch runs up to its first wait at once, so the store's flow starts before the close below
// deactivates this screen and ends the routine.
void RatingScreenHandler::RatingComplete(bool OpenGPPage) {
    // Without a GameManager the review launch is skipped, but the prompt still closes.
    GameManager* session = GameManager::Instance.Get();
    if (OpenGPPage && session) StartRoutine(session->LaunchInAppReview());
    if (UIManager* manager = UIManager::Instance.Get()) manager->CloseCurrentModalScreen();
}

CD_REGISTER_COMPONENT(RatingScreenHandler, UIScreenHandler);

void RatingScreenHandler::Describe(engine::ComponentType<RatingScreenHandler>& type) {
    type.Operation("StartRating", &RatingScreenHandler::StartRating)
        .Operation("Enjoying", &RatingScreenHandler::Enjoying)
        .Operation("SetStars", &RatingScreenHandler::SetStars)
        .Operation("SubmitStarRating", &RatingScreenHandler::SubmitStarRating)
        .Operation("RatingComplete", &RatingScreenHandler::RatingComplete);
}

}  // namespace game
