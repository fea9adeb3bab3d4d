#pragma once
// The session: whether a level is being played and whether it is paused, the back key, the app going
// to the background and back, the control settings the settings screen changes, the three rewards a
// rewarded advert buys, when the rating prompt may show, the store page and the in-app review.
//
// It owns no screens and no level state: screens call it, and it calls the level manager, the save
// store, the input store, the screen manager and the ad manager.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingletonSlot.h"
#include "engine/core/Subscription.h"
#include "engine/core/Weak.h"
#include "engine/io/RecordFields.h"
#include "engine/scenedata/ComponentTypeFwd.h"
#include "sdk/review/ReviewTypes.h"

#include <cstdint>
#include <string>

namespace engine {
class Camera;
}  // namespace engine

namespace sdk {
class ReviewService;
}

namespace sdk::ads {
struct Reward;
}

namespace game {

class GameManager : public engine::Component {
  public:
    enum class RewardType : std::int32_t { SkipLevel = 0, FreeCash = 1, TripleCash = 2 };

    // The first instance; a later one destroys itself.
    static inline engine::SingletonSlot<GameManager> Instance;

    // Scene value: the camera that renders the level; off outside a level.
    engine::Weak<engine::Camera> inGameCamera;
    // A level is loaded and being played (set by the level manager).
    bool IsInGame = false;
    bool IsPaused = false;
    // IsPaused when the app went to the background.
    bool prevPauseState = false;
    // The rating prompt was shown in this run of the app.
    bool currentSessionRatingPrompt = false;

    // Where Rate() sends the player: "https://" + storeHost + kStorePath + the app's package id.
    static constexpr const char* kStorePath = "/store/apps/details?id=";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Only in a level and only when it changes anything: the flag, the time scale (0 or 1) and the
    // audio listener's pause follow pause.
    void SetPause(bool pause);

    // The settings screen's choices; each is saved and laid out at once.
    void ChangeInputMethod(int method);
    void ChangeInputHand(bool isRightHand);
    void ChangeInputSize(int size);
    // The on-screen controls' scale for the stored size: 0.8, 1.0 or 1.2 (1.0 for any other value).
    float GetInputSizeAsFloat() const;

    // IsInGame of the live session; false without one.
    static bool InLevel() { return Instance && Instance->IsInGame; }

    // Opens the app's store page.
    void Rate();
    void Quit();
    // Outside a level: the level select. In a level: back to the running level.
    void PlayButton();

    // Shows a rewarded advert for reward, or tells the player none is ready and asks for a new one.
    void GetReward(RewardType reward);
    void GetFreeCash();
    // The ad manager's OnRewardAdRewarded and OnRewardAdClosed: a reward counts only when it was reported
    // before its advert closed. The network's reward record is not read.
    void OnAdRewarded(const sdk::ads::Reward& reward);
    void OnAdRewardClosed();

    // Opens the rating prompt over the current screen when the policy allows (see GameManager.cpp).
    void AskRating();
    // From the results of the last level: the garage, with the rating prompt over it.
    void AskRatingAfterLastLevel();
    // Deferred routines for the rating screen to own: fetch the review flow's token, launch the flow.
    engine::Routine RequestReviewInfo();
    engine::Routine LaunchInAppReview();
    // The same started on the rating screen (on this manager when there is none), for scene data.
    void StartRequestReviewInfo();
    void StartLaunchInAppReview();

    RewardType currentReward() const { return _currentReward; }
    bool isRewarded() const { return _isRewarded; }
    bool hasReviewManager() const { return _reviewManager != nullptr; }
    std::uint64_t playReviewInfo() const { return _playReviewInfo.id; }
    // The store page Rate() opens; "" (with an error logged) when the setting "store.host" is not a
    // plain host name or the package name not of Android's form, and then Rate() opens nothing.
    std::string StorePageUrl() const;

  private:
    // Applies change to the settings record, saves it and lays the in-game controls out again.
    template <class Change>
    void ChangeSettings(Change change, bool method);
    engine::Component& RoutineOwner();
    void ShowRewardMessage(const std::string& message);
    // Drops the rewarded advert and loads the next one without showing it.
    void ReloadRewardAd();

    RewardType _currentReward = RewardType::SkipLevel;
    bool _isRewarded = false;
    // The review service's client, fetched anew by each request.
    sdk::ReviewService* _reviewManager = nullptr;
    sdk::ReviewToken _playReviewInfo;
    engine::Subscription _rewarded;
    engine::Subscription _rewardClosed;

  public:
    // What scene data, invoke and inspect reach beyond CD_FIELDS (in the .cpp).
    static void Describe(engine::ComponentType<GameManager>& type);
    CD_FIELDS(GameManager, inGameCamera, IsInGame, IsPaused, prevPauseState, currentSessionRatingPrompt,
              _currentReward, _isRewarded)
};

CD_ENUM(GameManager::RewardType, SkipLevel, FreeCash, TripleCash)

}  // namespace game
