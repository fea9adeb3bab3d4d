/*
 * Runs the session around the levels: pausing, the back key, input settings, the store page,
 * rewarded adverts and rating prompts. One claimed instance acts on the engine's callbacks; it
 * reaches the other managers through their instances and tests each for null, as a scene may lack
 * them. A reward travels from GetReward through the advert's rewarded event to its closed event,
 * with _currentReward and _isRewarded carrying the state between them. RequestReviewInfo has to
 * finish before LaunchInAppReview, which uses the service and token it stored.
 */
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
#include "engine/ui/TouchScreenKeyboardHost.h"
#include "game/ads/AdMob_Manager.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/RatingScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/InputControlManager.h"
#include "sdk/android/AndroidConfig.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/review/ReviewService.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace game {
namespace {

constexpr const char* kRewardTitle = "Reward ad";
constexpr const char* kNoRewardAd = "Can't load reward video. Try again later.";
constexpr const char* kClosedTooEarly = "The advert was closed too early. No reward has been given.";
constexpr int kFreeCash = 1000;

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// Calls visit on each dot-separated part; false as soon as one is refused.
template <class Visit>
bool EveryPart(std::string_view text, Visit visit) {
    for (;;) {
        const std::size_t dot = text.find('.');
        // Without a dot, substr(0, npos) is the whole rest, so the last part is visited too. Two
        // dots in a row hand visit an empty part, which both callers refuse.
        if (!visit(text.substr(0, dot))) return false;
        if (dot == std::string_view::npos) return true;
        text.remove_prefix(dot + 1);
    }
}

// A DNS host name: labels of 1 to 63 letters, digits and inner hyphens, at most 253 characters.
bool IsHostName(std::string_view host) {
    // "play.google.com" passes; "play.google.com:443" fails on the colon, "-a.com" on the leading
    // hyphen and "a.com." on its empty last label.
    return !host.empty() && host.size() <= 253 && EveryPart(host, [](std::string_view label) {
        return !label.empty() && label.size() <= 63 && label.front() != '-' && label.back() != '-' &&
               std::all_of(label.begin(), label.end(),
                           [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-'; });
    });
}

// Android's form: two or more parts, each a letter followed by letters, digits or underscores.
bool IsPackageName(std::string_view name) {
    // The dot is tested separately because EveryPart would accept a single part such as "game".
    // "com.example.2d" fails because its last part starts with a digit.
    return name.find('.') != std::string_view::npos && EveryPart(name, [](std::string_view part) {
        return !part.empty() && IsAsciiLetter(part.front()) &&
               std::all_of(part.begin(), part.end(),
                           [](char c) { return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_'; });
    });
}

// For callers about to change saved data, where a missing store loses the change and is worth an
// error. Code that just reads, such as AskRating, asks SaveDataManager directly and stays quiet.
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
    // A duplicate must not subscribe: with two listeners, one advert would pay the free cash
    // twice.
    if (Instance != this) return;
    if (engine::Camera* camera = inGameCamera.Get()) camera->SetEnabled(false);
    IsInGame = false;
    _rewarded = AdMob_Manager::OnRewardAdRewarded.Subscribe(*this, &GameManager::OnAdRewarded);
    _rewardClosed = AdMob_Manager::OnRewardAdClosed.Subscribe(*this, &GameManager::OnAdRewardClosed);
}

void GameManager::Update() {
    if (Instance != this) return;
    const engine::Input* input = scene().GetSystem<engine::Input>();
    // Back belongs to an open on-screen keyboard (it cancels it), not to the screens.
    if (!input || !input->GetKeyDown(engine::Key::Back) ||
        engine::TouchScreenKeyboardHost::AnyVisible(scene()))
        return;
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    // In a menu or a paused level Back is left to the screens; in a running level it pauses and
    // brings up the pause screen.
    if (!IsInGame || IsPaused) {
        ui->ToggleBackscreen();
    } else {
        SetPause(true);
        ui->OpenScreenNamed("pauseScreen");
    }
}

// Remembers whether the level was already paused, so returning to the app resumes a running level
// but leaves a paused one paused. This relies on the calls alternating: a second true in a row
// would record the pause made here and keep the level paused afterwards.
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
    // Outside a level the call is ignored, so a paused level must be resumed while IsInGame is
    // still true; afterwards the time scale would stay at 0 and the audio paused.
    if (pause == IsPaused || !IsInGame) return;
    IsPaused = pause;
    scene().time().SetTimeScale(pause ? 0.0f : 1.0f);
    engine::AudioListener::SetPause(pause);
}

// The shared path of the three input settings: edit, save at once, then bring the in-game screen
// up to date. method is true for a change of input method and false for hand or size. Without a
// store nothing is changed, on screen or off.
template <class Change>
void GameManager::ChangeSettings(Change change, bool method) {
    SaveDataManager* store = Store();
    if (!store) return;
    change(store->settings);
    store->SaveData();
    IngameScreenHandler* screen = InGameScreen();
    // Input is cleared even when there is no in-game screen; a change of hand or size leaves it
    // alone.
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
    // Without a store the factor comes from default settings, so callers still get a usable size.
    return store ? store->settings.SizeFactor() : SettingsData{}.SizeFactor();
}

// Returns empty text, after logging the reason, when either part is refused. Missing settings fall
// back to the default host and a missing Android host to the package name of a default
// AndroidConfig; the fallbacks go through the same checks.
std::string GameManager::StorePageUrl() const {
    const engine::Settings* settings = scene().services().Get<engine::Settings>();
    const std::string host =
        settings ? settings->GetString("store.host", "play.google.com") : "play.google.com";
    const sdk::AndroidHost* android = scene().services().Get<sdk::AndroidHost>();
    const std::string appId =
        android ? android->device().config().packageName : sdk::AndroidConfig{}.packageName;
    // Both go into a URL the system opens: anything but a host name and a package name could point it
    // at another scheme, server or page.
    if (!IsHostName(host)) {
        engine::Log::Error("GameManager: setting 'store.host' \"{}\" is not a host name (letters, digits, "
                           "hyphens and dots, no scheme, port or path); the store page is not opened",
                           host);
        return {};
    }
    if (!IsPackageName(appId)) {
        engine::Log::Error("GameManager: the package name \"{}\" is not of the form com.example.app; the "
                           "store page is not opened",
                           appId);
        return {};
    }
    return "https://" + host + kStorePath + appId;
}

void GameManager::Rate() {
    const std::string url = StorePageUrl();
    if (url.empty()) return;  // said why already; the rating screen closes as usual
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
    // One button serves both menus: outside a level it leads to the level selection, inside one it
    // returns to the game and lifts the pause.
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
    AdMob_Manager* ads = AdMob_Manager::instance.Get();
    if (ads && ads->rewardIsReady[0]) {
        // Both fields are set before the advert is shown because its events read them. Clearing
        // _isRewarded keeps a reward earned earlier from paying for an advert that is closed too
        // early.
        _isRewarded = false;
        _currentReward = reward;
        ads->ShowRewardAd(0);
        return;
    }
    // With no advert ready the player is told, and a new load is started for the next try.
    ShowRewardMessage(kNoRewardAd);
    ReloadRewardAd();
}

void GameManager::GetFreeCash() {
    GetReward(RewardType::FreeCash);
}

void GameManager::OnAdRewarded(const AdMob_Manager::Reward&) {
    // Set for every reward type, before the early return, because OnAdRewardClosed takes false to
    // mean that the advert was cut short. Free cash is paid right here and needs no further step
    // on closing.
    _isRewarded = true;
    if (_currentReward != RewardType::FreeCash) return;  // the others are granted when the advert closes
    if (SaveDataManager* store = Store()) store->progress.ChangeCashAmount(kFreeCash);
}

// Relies on the rewarded event arriving before the closed one; the other way round, a player who
// had watched to the end would be told that the advert was closed too early.
void GameManager::OnAdRewardClosed() {
    if (_isRewarded) {
        LevelManager* levels = LevelManager::Instance.Get();
        if (levels && _currentReward == RewardType::TripleCash) levels->TripleCashRewarded();
        if (levels && _currentReward == RewardType::SkipLevel) levels->SkipLevelRewarded();
        // Cleared so that another close without a new reward cannot grant the same one again.
        _isRewarded = false;
    } else {
        ShowRewardMessage(kClosedTooEarly);
    }
    // Whether or not a reward was given, the shown advert is used up and the next one is loaded.
    ReloadRewardAd();
}

void GameManager::ReloadRewardAd() {
    AdMob_Manager* ads = AdMob_Manager::instance.Get();
    if (!ads) return;
    // The old advert goes first, so the new load starts from nothing; false keeps it from being
    // displayed as soon as it arrives.
    ads->DestroyRewardAd();
    ads->LoadRewardAd(false);
}

// Asked each time a level's results are collected. A player who said at the first prompt that the game
// is enjoyed, or who answered twice, is never asked again; otherwise at most once a run, and not before
// two levels have been completed in this run.
void GameManager::AskRating() {
    const SaveDataManager* store = SaveDataManager::Instance.Get();
    if (!store) return;
    const SettingsData& settings = store->settings;
    // With firstRatingPrompt set and the other two flags false, the player has seen one prompt
    // without saying yes and can still be asked again. The saved flags are just read here.
    if (settings.firstRatingPrompt && (settings.secondRatingPrompt || settings.firstRatingPromptAnswer))
        return;
    if (currentSessionRatingPrompt) return;
    const LevelManager* levels = LevelManager::Instance.Get();
    if (!levels || levels->currentSessionLevelCompleted < 2) return;
    if (UIManager* ui = UIManager::Instance.Get()) ui->OpenModalScreenNamed("ratingScreen");
    // Set even when there was no UI to open the screen, so later calls in this run return early.
    currentSessionRatingPrompt = true;
}

// Goes past the tests in AskRating, so the prompt comes up whatever was answered before. The level
// is left first and the garage opened next, which puts it beneath the rating prompt; the flag then
// keeps AskRating from asking again in this run.
void GameManager::AskRatingAfterLastLevel() {
    if (LevelManager* levels = LevelManager::Instance.Get()) levels->ExitLevel();
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->OpenScreenNamed("garageScreen");
        ui->OpenModalScreenNamed("ratingScreen");
    }
    currentSessionRatingPrompt = true;
}

engine::Routine GameManager::RequestReviewInfo() {
    // Kept in the member because LaunchInAppReview uses the same service later and gives up when
    // it is null.
    _reviewManager = scene().services().Get<sdk::ReviewService>();
    if (!_reviewManager) {
        engine::Log::Warning("GameManager.RequestReviewInfo: no review service here");
        co_return;
    }
    using Answer = std::pair<sdk::ReviewError, sdk::ReviewToken>;
    engine::AsyncResult<Answer> answer;
    // The callback holds its own copy of answer, which shares its result with the one awaited
    // below, so setting it there resumes this routine.
    _reviewManager->RequestReviewFlow([answer](sdk::ReviewError error, sdk::ReviewToken token) {
        answer.Set({error, token});
    });
    const Answer result = co_await answer;
    if (result.first != sdk::ReviewError::None) {
        // On an error _playReviewInfo keeps its previous value; the failure is logged and not
        // shown to the player.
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
    // The token is dropped whether or not the launch succeeded, so another launch needs a fresh
    // request first.
    _playReviewInfo = {};
    // After an error the rating screen stays open; it is closed once the flow has ended without
    // one.
    if (error != sdk::ReviewError::None) co_return;
    if (UIManager* ui = UIManager::Instance.Get()) ui->CloseCurrentModalScreen();
}

// Runs the review routines on the rating screen when there is one and on this manager otherwise,
// although the routines themselves use this manager's fields.
engine::Component& GameManager::RoutineOwner() {
    UIManager* ui = UIManager::Instance.Get();
    RatingScreenHandler* rating = ui ? ui->ratingScreen.Get() : nullptr;
    return rating ? static_cast<engine::Component&>(*rating) : *this;
}

// Returns as soon as the routine is started; the outcome shows later in _playReviewInfo.
void GameManager::StartRequestReviewInfo() {
    RoutineOwner().StartRoutine(RequestReviewInfo());
}

void GameManager::StartLaunchInAppReview() {
    RoutineOwner().StartRoutine(LaunchInAppReview());
}

CD_REGISTER_COMPONENT(GameManager);

// The names are the text by which operations are found, so renaming one breaks whatever refers to
// it. "RequestReviewInfo" and "LaunchInAppReview" lead to the Start methods, because calling the
// coroutines directly would not hand them to a component to run.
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
        .Operation("OnAdRewardClosed", &GameManager::OnAdRewardClosed)
        .Operation("AskRating", &GameManager::AskRating)
        .Operation("AskRatingAfterLastLevel", &GameManager::AskRatingAfterLastLevel)
        .Operation("RequestReviewInfo", &GameManager::StartRequestReviewInfo)
        .Operation("LaunchInAppReview", &GameManager::StartLaunchInAppReview)
        .Operation("StorePageUrl", &GameManager::StorePageUrl);
}

}  // namespace game
