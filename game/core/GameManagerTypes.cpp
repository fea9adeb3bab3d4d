/*
 * Makes the session component known to the type registry as "GameManager", with values that can be
 * read and operations that can be called by name. The names are plain strings, so renaming a
 * method in C++ leaves callers that use the string unaffected.
 */
#include "engine/graphics/Camera.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/GameManager.h"

namespace game {

// The two review operations bind the Start variants, because RequestReviewInfo and
// LaunchInAppReview themselves return a deferred Routine that needs an owner to run it. The review
// client is exposed as a bool and its token as an id.
void RegisterGameManagerType(engine::TypeRegistry& types) {
    engine::RegisterType<GameManager>(types, "GameManager")
        .ReadOnly("GetInputSizeAsFloat", &GameManager::GetInputSizeAsFloat)
        .ReadOnly("_reviewManager", &GameManager::hasReviewManager)
        .ReadOnly("_playReviewInfo", &GameManager::playReviewInfo)
        .Operation("SetPause", &GameManager::SetPause)
        .Operation("ChangeInputMethod", &GameManager::ChangeInputMethod)
        .Operation("ChangeInputHand", &GameManager::ChangeInputHand)
        .Operation("ChangeInputSize", &GameManager::ChangeInputSize)
        .Operation("GetInputSizeAsFloat", &GameManager::GetInputSizeAsFloat)
        .Operation("Rate", &GameManager::Rate)
        .Operation("Quit", &GameManager::Quit)
        .Operation("PlayButton", &GameManager::PlayButton)
        .Operation("GetReward", &GameManager::GetReward)
        .Operation("GetFreeCash", &GameManager::GetFreeCash)
        .Operation("OnAdRewardClosed", &GameManager::OnAdRewardClosed)
        .Operation("AskRating", &GameManager::AskRating)
        .Operation("AskRatingAfterLastLevel", &GameManager::AskRatingAfterLastLevel)
        .Operation("RequestReviewInfo", &GameManager::StartRequestReviewInfo)
        .Operation("LaunchInAppReview", &GameManager::StartLaunchInAppReview)
        .Operation("StorePageUrl", &GameManager::StorePageUrl);
}

}  // namespace game
