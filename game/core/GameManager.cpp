#include "game/core/GameManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/UrlOpener.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/ComponentType.h"
#include "game/core/AdsLink.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/RatingScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/InputControlManager.h"
#include "sdk/android/AndroidConfig.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/review/ReviewService.h"

#include <utility>

namespace game {
namespace {

constexpr const char* kRewardTitle = "Reward ad";
constexpr const char* kNoRewardAd = "Can't load reward video. Try again later.";
constexpr const char* kClosedTooEarly = "The advert was closed too early. No reward has been given.";
constexpr int kFreeCash = 1000;

SaveDataManager* Store() {
    SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) engine::Log::Error("GameManager: no save store in the scene; the change is not kept");
    return store;
}

IngameScreenHandler* InGameScreen() {
    UIManager* ui = UIManager::Instance.Get();
    return ui ? ui->inGameScreen.Get() : nullptr;
}

}  // namespace

void GameManager::Awake() {
    Instance.Claim(*this, engine::Duplicates::DestroyComponent);
}

void GameManager::Start() {
    if (Instance != this) return;
    if (engine::Camera* camera = inGameCamera.Get()) camera->SetEnabled(false);
    IsInGame = false;
    _rewarded = AdsLink::OnRewardAdRewarded.Subscribe(*this, &GameManager::OnAdRewarded);
    _rewardClosed = AdsLink::OnRewardAdClosed.Subscribe(*this, &GameManager::OnAdRewardClosed);
}

void GameManager::Update() {
    if (Instance != this) return;
    const engine::Input* input = scene().GetSystem<engine::Input>();
    if (!input || !input->GetKeyDown(engine::Key::Back)) return;
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    if (!IsInGame || IsPaused) {
        ui->ToggleBackscreen();
    } else {
        SetPause(true);
        ui->OpenScreenNamed("pauseScreen");
    }
}

void GameManager::OnApplicationPause(bool paused) {
    if (Instance != this || !IsInGame) return;
    if (paused) {
        prevPauseState = IsPaused;
        SetPause(true);
    } else {
        SetPause(prevPauseState);
        InputControlManager::ClearAll();
    }
}

void GameManager::SetPause(bool pause) {
    if (pause == IsPaused || !IsInGame) return;
    IsPaused = pause;
    scene().time().SetTimeScale(pause ? 0.0f : 1.0f);
    engine::AudioListener::SetPause(pause);
}

template <class Change>
void GameManager::ChangeSettings(Change change, bool method) {
    SaveDataManager* store = Store();
    if (!store) return;
    change(store->settings);
    store->SaveData();
    IngameScreenHandler* screen = InGameScreen();
    if (method) {
        if (screen) screen->UpdateInputMethod();
        InputControlManager::ClearAll();
    } else if (screen) {
        screen->UpdateInputHandAndSize();
    }
}

void GameManager::ChangeInputMethod(int method) {
    ChangeSettings(
        [method](SettingsData& s) { s.inputMethod = static_cast<SettingsData::InputMethod>(method); }, true);
}

void GameManager::ChangeInputHand(bool isRightHand) {
    ChangeSettings([isRightHand](SettingsData& s) { s.isInputHandRight = isRightHand; }, false);
}

void GameManager::ChangeInputSize(int size) {
    ChangeSettings([size](SettingsData& s) { s.inputsSize = static_cast<SettingsData::InputSize>(size); },
                   false);
}

float GameManager::GetInputSizeAsFloat() const {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    return store ? store->settings.SizeFactor() : SettingsData{}.SizeFactor();
}

std::string GameManager::StorePageUrl() const {
    const engine::Settings* settings = scene().services().Get<engine::Settings>();
    const std::string host =
        settings ? settings->GetString("store.host", "play.google.com") : "play.google.com";
    const sdk::AndroidHost* android = scene().services().Get<sdk::AndroidHost>();
    const std::string appId =
        android ? android->device().config().packageName : sdk::AndroidConfig{}.packageName;
    return "https://" + host + kStorePath + appId;
}

void GameManager::Rate() {
    const std::string url = StorePageUrl();
    engine::UrlOpener* opener = scene().services().Get<engine::UrlOpener>();
    if (!opener) {
        engine::Log::Warning("GameManager.Rate: nothing can open URLs here; the store page is {}", url);
        return;
    }
    opener->Open(url);
}

void GameManager::Quit() {
    scene().Quit();
}

void GameManager::PlayButton() {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    if (!IsInGame) {
        ui->OpenScreenNamed("levelSelectScreen");
    } else {
        ui->OpenScreenNamed("inGameScreen");
        SetPause(false);
    }
}

void GameManager::ShowRewardMessage(const std::string& message) {
    UIManager::ShowMessage(kRewardTitle, message);
}

void GameManager::GetReward(RewardType reward) {
    if (AdsLink::RewardIsReady(0)) {
        _isRewarded = false;
        _currentReward = reward;
        AdsLink::ShowRewardAd(0);
        return;
    }
    ShowRewardMessage(kNoRewardAd);
    AdsLink::DestroyRewardAd();
    AdsLink::LoadRewardAd(false);
}

void GameManager::GetFreeCash() {
    GetReward(RewardType::FreeCash);
}

void GameManager::OnAdRewarded() {
    _isRewarded = true;
    if (_currentReward != RewardType::FreeCash) return;  // the others are granted when the advert closes
    if (SaveDataManager* store = Store()) store->progress.ChangeCashAmount(kFreeCash);
}

void GameManager::OnAdRewardClosed() {
    if (_isRewarded) {
        LevelManager* levels = LevelManager::Instance.Get();
        if (levels && _currentReward == RewardType::TripleCash) levels->TripleCashRewarded();
        if (levels && _currentReward == RewardType::SkipLevel) levels->SkipLevelRewarded();
        _isRewarded = false;
    } else {
        ShowRewardMessage(kClosedTooEarly);
    }
    AdsLink::DestroyRewardAd();
    AdsLink::LoadRewardAd(false);
}

// Asked each time a level's results are collected. A player who said at the first prompt that the game
// is enjoyed, or who answered twice, is never asked again; otherwise at most once a run, and not before
// two levels have been completed in this run.
void GameManager::AskRating() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    const SettingsData& settings = store->settings;
    if (settings.firstRatingPrompt && (settings.secondRatingPrompt || settings.firstRatingPromptAnswer))
        return;
    if (currentSessionRatingPrompt) return;
    const LevelManager* levels = LevelManager::Instance.Get();
    if (!levels || levels->currentSessionLevelCompleted < 2) return;
    if (UIManager* ui = UIManager::Instance.Get()) ui->OpenModalScreenNamed("ratingScreen");
    currentSessionRatingPrompt = true;
}

void GameManager::AskRatingAfterLastLevel() {
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->ExitLevel();
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->OpenScreenNamed("garageScreen");
        ui->OpenModalScreenNamed("ratingScreen");
    }
    currentSessionRatingPrompt = true;
}

engine::Routine GameManager::RequestReviewInfo() {
    _reviewManager = scene().services().Get<sdk::ReviewService>();
    if (!_reviewManager) {
        engine::Log::Warning("GameManager.RequestReviewInfo: no review service here");
        co_return;
    }
    using Answer = std::pair<sdk::ReviewError, sdk::ReviewToken>;
    engine::AsyncResult<Answer> answer;
    _reviewManager->RequestReviewFlow([answer](sdk::ReviewError error, sdk::ReviewToken token) {
        answer.Set({error, token});
    });
    const Answer result = co_await answer;
    if (result.first != sdk::ReviewError::None) {
        engine::Log::Info("GameManager.RequestReviewInfo: {}", sdk::ToString(result.first));
    } else {
        _playReviewInfo = result.second;
    }
}

engine::Routine GameManager::LaunchInAppReview() {
    if (!_reviewManager) {
        engine::Log::Warning("GameManager.LaunchInAppReview: no review flow was requested");
        co_return;
    }
    engine::AsyncResult<sdk::ReviewError> answer;
    _reviewManager->LaunchReviewFlow(_playReviewInfo,
                                     [answer](sdk::ReviewError error) { answer.Set(error); });
    const sdk::ReviewError error = co_await answer;
    _playReviewInfo = {};
    if (error != sdk::ReviewError::None) co_return;
    if (UIManager* ui = UIManager::Instance.Get()) ui->CloseCurrentModalScreen();
}

engine::Component& GameManager::RoutineOwner() {
    UIManager* ui = UIManager::Instance.Get();
    RatingScreenHandler* rating = ui ? ui->ratingScreen.Get() : nullptr;
    return rating ? static_cast<engine::Component&>(*rating) : *this;
}

void GameManager::StartRequestReviewInfo() {
    RoutineOwner().StartRoutine(RequestReviewInfo());
}

void GameManager::StartLaunchInAppReview() {
    RoutineOwner().StartRoutine(LaunchInAppReview());
}

CD_REGISTER_COMPONENT(GameManager);

void GameManager::Describe(engine::ComponentType<GameManager>& type) {
    type.ReadOnly("GetInputSizeAsFloat", &GameManager::GetInputSizeAsFloat)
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
        .Operation("OnAdRewarded", &GameManager::OnAdRewarded)
        .Operation("OnAdRewardClosed", &GameManager::OnAdRewardClosed)
        .Operation("AskRating", &GameManager::AskRating)
        .Operation("AskRatingAfterLastLevel", &GameManager::AskRatingAfterLastLevel)
        .Operation("RequestReviewInfo", &GameManager::StartRequestReviewInfo)
        .Operation("LaunchInAppReview", &GameManager::StartLaunchInAppReview)
        .Operation("StorePageUrl", &GameManager::StorePageUrl);
}

}  // namespace game
