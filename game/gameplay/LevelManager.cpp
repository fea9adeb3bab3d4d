/*
 * Takes a level from request through loading and play to its result and reward. SetLevel,
 * LoadLevel and RestartLevel lead into the Loading coroutine, which waits for a possible advert,
 * builds level and map, places the vehicle and only then starts the clock. LevelComplete ends the
 * run and pays; CollectReward shows the final figures. Three pieces of state hold this together:
 * _loading refuses a second load, isLevelInProgress gates the clock and completion, and
 * currentLevelHandler, set by the level's own handler when it wakes, supplies the level's data.
 */
#include "game/gameplay/LevelManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMob_Manager.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelValidator.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/LevelCompletedScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleManager.h"

#include <cmath>

namespace game {
namespace {

AdMob_Manager* Ads() {
    return AdMob_Manager::instance.Get();
}

// Slot 0 of one of the ad manager's interstitial flags; false without an ad manager.
bool Interstitial(AtomicSlots<bool> AdMob_Manager::*flag) {
    // The flag is passed as a pointer to member, so one helper serves the ready, loading and
    // wanted-visible flags.
    const AdMob_Manager* ads = Ads();
    return ads && (ads->*flag)[0];
}

UIManager* Ui() {
    return UIManager::Instance.Get();
}

void Open(const char* screen) {
    if (UIManager* ui = Ui()) ui->OpenScreenNamed(screen);
}

IngameScreenHandler* InGameScreen() {
    UIManager* ui = Ui();
    return ui ? ui->inGameScreen.Get() : nullptr;
}

LevelCompletedScreenHandler* ResultsScreen() {
    UIManager* ui = Ui();
    return ui ? ui->levelCompletedScreen.Get() : nullptr;
}

engine::VehicleController* DrivenVehicle() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    return roster ? roster->currentVehicleController.Get() : nullptr;
}

}  // namespace

std::string LevelManager::LevelPath(int levelId) {
    return "Levels/Level-" + std::to_string(levelId);
}

std::string LevelManager::MapPath(const std::string& map) {
    return "Maps/" + map;
}

void LevelManager::Awake() {
    Instance.Claim(*this, engine::Duplicates::DestroyComponent);
}

void LevelManager::Start() {
    // A duplicate that lost the claim in Awake must not go on: its ClearLevel would switch off the
    // vehicle that the real manager is using.
    if (Instance != this) return;
    ClearLevel();
    currentSessionLevelCompleted = 0;
}

// The clock counts physics steps, as the finish zone's stop and the driving do, so a run's time does not
// depend on the frame rate it was played at and a replay finishes at the same time.
void LevelManager::FixedUpdate() {
    if (isLevelInProgress) currentTime += time().fixedDeltaTime();
}

void LevelManager::Update() {
    if (!isLevelInProgress) return;
    cooldownTimerUpdate -= time().deltaTime();
    // The display refreshes about once a second of frame time, while the value shown is the
    // physics clock. The overshoot is dropped: at -0.01 the countdown starts again from 1.
    if (cooldownTimerUpdate < 0.0f) {
        cooldownTimerUpdate = 1.0f;
        if (IngameScreenHandler* hud = InGameScreen()) hud->UpdateTimer(currentTime);
    }
}

void LevelManager::StartLoading(bool showInterstitial) {
    // Set before the coroutine starts, so a second request is refused from this moment until
    // Loading clears the flag.
    _loading = true;
    StartRoutine(Loading(showInterstitial));
}

void LevelManager::SetLevel(int selectedLevel, bool showInterstitial) {
    if (_loading)
        return engine::Log::Warning("LevelManager.SetLevel({}): a level is loading already", selectedLevel);
    // The old level goes, but the map stays for BuildLevel to reuse. Hit points are not touched,
    // so damage carries over to the newly selected level.
    ClearLevel();
    selectedLevelId = selectedLevel;
    StartLoading(showInterstitial);
}

// Loads whatever selectedLevelId holds, without clearing a level first; SetLevel and RestartLevel
// are the ones that clear.
void LevelManager::LoadLevel(bool showInterstitial) {
    if (_loading) return engine::Log::Warning("LevelManager.LoadLevel: a level is loading already");
    StartLoading(showInterstitial);
}

// Keeps selectedLevelId, so the same level is built anew, this time with full hit points.
void LevelManager::RestartLevel(bool showInterstitial) {
    if (_loading) return engine::Log::Warning("LevelManager.RestartLevel: a level is loading already");
    ClearLevel();
    if (HPManager* hp = HPManager::Instance.Get()) hp->RestoreHP();
    StartLoading(showInterstitial);
}

void LevelManager::NextLevel(bool showInterstitial) {
    const LevelHandler* level = currentLevelHandler.Get();
    if (!level) return engine::Log::Error("LevelManager.NextLevel: no level is loaded");
    // Copied before clearing, because ClearLevel destroys the level that owns this handler.
    const int next = level->nextLevelId;
    if (next == LevelHandler::kLastLevel) {
        ExitLevel();
        Open("garageScreen");
        return;
    }
    ClearLevel();
    SetLevel(next, showInterstitial);
}

// Unlike ClearLevel this also removes the map and switches the in-game camera off, so the next
// load has to instantiate its map again.
void LevelManager::ExitLevel() {
    GameManager* session = GameManager::Instance.Get();
    if (session) session->IsInGame = false;
    ClearLevel();
    if (engine::GameObject* map = _currentMap.Get()) scene().Destroy(*map);
    _currentMap.Reset();
    if (engine::Camera* camera = session ? session->inGameCamera.Get() : nullptr) camera->SetEnabled(false);
}

// Can be called with nothing loaded, since each object is looked up and tested first. Resetting
// the handler and the progress flag makes LevelComplete refuse until another level is running. The
// map is kept on purpose for the next level.
void LevelManager::ClearLevel() {
    if (engine::VehicleController* vehicle = DrivenVehicle()) vehicle->gameObject().SetActive(false);
    if (engine::GameObject* level = _currentLevel.Get()) scene().Destroy(*level);
    _currentLevel.Reset();
    currentLevelHandler.Reset();
    isLevelInProgress = false;
}

engine::Routine LevelManager::Loading(bool showInterstitial) {
    Open("loadingScreen");
    co_await engine::WaitSecondsRealtime{kLoadingPause};
    if (AdMob_Manager* ads = Ads()) {
        ads->DestroyBannerAd(false);
        if (showInterstitial) ads->LoadInterstitialAd(true, true);
    }
    // The wait below ends when the advert is ready, when its load has stopped or when the time
    // passes kInterstitialWaitMax. Without an ad manager the flags read false and there is no
    // wait.
    InterstitialWaitTime = 0.0f;
    // Scaled time: a load started while paused waits until the advert is ready or its load stops.
    while (!Interstitial(&AdMob_Manager::intIsReady) && InterstitialWaitTime <= kInterstitialWaitMax &&
           Interstitial(&AdMob_Manager::intIsLoading)) {
        InterstitialWaitTime += time().deltaTime();
        co_await engine::NextFrame{};
    }
    // True only if a wanted advert is still loading when the wait ends. That case goes straight
    // on; the others, including a load without adverts, take the short pause first.
    const bool timedOut = !Interstitial(&AdMob_Manager::intIsReady) &&
                          Interstitial(&AdMob_Manager::intWantedVisible) &&
                          Interstitial(&AdMob_Manager::intIsLoading);
    if (!timedOut) {
        co_await engine::EndOfFrame{};
        co_await engine::WaitSecondsRealtime{kAfterAdvertPause};
    }
    if (AdMob_Manager* ads = Ads()) ads->CancelInterstitialAd();
    // Cleared before building, so a failed build leaves the manager ready for another request.
    // From here to the end the coroutine does not suspend again, so no frame passes between
    // building the level and starting it.
    _loading = false;
    if (!BuildLevel()) co_return;
    currentScore = 0;
    currentTime = 0.0f;
    PlaceVehicle();
    if (GameManager* session = GameManager::Instance.Get()) {
        session->IsInGame = true;
        session->SetPause(false);
    }
    if (IngameScreenHandler* hud = InGameScreen()) {
        hud->UpdateTimer(currentTime);
        if (engine::Text* title = hud->levelTitle.Get())
            title->SetText("LVL " + std::to_string(selectedLevelId));
    }
    Open("inGameScreen");
    InputControlManager::ClearAll();
    // Last, so the clock does not run and LevelComplete is refused until the vehicle is placed and
    // the screen is open.
    isLevelInProgress = true;
}

// On failure the player has already been told and sent to the garage through LoadFailed, so the
// caller only has to stop.
bool LevelManager::BuildLevel() {
    const std::string path = LevelPath(selectedLevelId);
    engine::GameObject* level = scene().templates().Instantiate(scene(), path);
    if (!level) {
        LoadFailed("there is no level " + std::to_string(selectedLevelId) + " (" + path + ")");
        return false;
    }
    // Stored before the checks, so that LoadFailed, by way of ExitLevel, can destroy a level that
    // turns out to be unusable.
    _currentLevel = level;
    // Level files are content and checked here; a level a C++ builder makes (tests, tools) is its code's.
    if (!scene().templates().Has(path) && !LevelIsPlayable(*level, path)) return false;
    // Filled in by LevelHandler::Awake during instantiation, not by this method; it is empty if
    // the level brought no handler.
    const LevelHandler* handler = currentLevelHandler.Get();
    if (!handler) {
        LoadFailed(path + " has no LevelHandler on its top object");
        return false;
    }
    engine::GameObject* map = _currentMap.Get();
    // Two levels in a row on the same map share the one already standing, which saves loading it
    // again.
    if (map && map->name() == handler->map) return true;
    if (map) scene().Destroy(*map);
    _currentMap.Reset();
    map = scene().templates().Instantiate(scene(), MapPath(handler->map));
    if (!map) {
        LoadFailed("level " + std::to_string(selectedLevelId) + " needs the map '" + handler->map + "' (" +
                   MapPath(handler->map) + "), which cannot be loaded");
        return false;
    }
    // The comparison above recognises a reusable map by its name, so the object has to carry
    // exactly the name the level asks for.
    map->SetName(handler->map);
    _currentMap = map;
    return true;
}

// Logs each problem on its own line but shows the player one message. Without a vehicle roster the
// check keeps its default vehicleCount.
bool LevelManager::LevelIsPlayable(const engine::GameObject& level, const std::string& path) {
    LevelCheck check;
    check.file = path + ".json";
    check.mapExists = [this](const std::string& name) { return scene().templates().CanInstantiate(MapPath(name)); };
    if (const VehicleManager* roster = VehicleManager::Instance.Get())
        check.vehicleCount = static_cast<int>(roster->vehicles.size());
    const auto problems = ValidateLevel(level, check);
    if (problems.empty()) return true;
    for (const auto& problem : problems) engine::Log::Error("LevelManager: {}", problem.Text());
    LoadFailed(path + " cannot be played (" + std::to_string(problems.size()) + " problem" +
               (problems.size() == 1 ? "" : "s") + " above)");
    return false;
}

// The detail goes to the log only, and the player reads a general text. ExitLevel comes first, so
// the garage opens with the broken level and its map cleared away.
void LevelManager::LoadFailed(const std::string& what) {
    engine::Log::Error("LevelManager: {}", what);
    ExitLevel();
    Open("garageScreen");
    UIManager::ShowMessage("Level not available",
                           "This level cannot be played right now. Please try another one.");
}

void LevelManager::PlaceVehicle() {
    VehicleManager* roster = VehicleManager::Instance.Get();
    if (!roster) return;
    roster->ReserVehicleState();
    const LevelHandler* handler = currentLevelHandler.Get();
    const engine::GameObject* start = handler ? handler->startPos.Get() : nullptr;
    if (!start) {
        engine::Log::Error("LevelManager: {} has no startPos; the vehicle starts at the level's origin",
                           LevelPath(selectedLevelId));
        // The level's root object stands in for the start position, so the run can still begin.
        start = _currentLevel.Get();
    }
    // The vehicle is moved while still inactive and the camera snaps last, so neither starts from
    // the place where the previous run ended.
    if (start) roster->SetVehiclePosition(start->transform().position(), start->transform().rotation());
    if (engine::VehicleController* vehicle = roster->currentVehicleController.Get()) {
        vehicle->gameObject().SetActive(true);
    }
    if (VehicleCameraController* camera = roster->cameraController.Get()) camera->Snap();
}

void LevelManager::LevelComplete() {
    LevelHandler* level = currentLevelHandler.Get();
    if (!isLevelInProgress || !level) {
        engine::Log::Warning("LevelManager.LevelComplete: no level is being played");
        return;
    }
    // Cleared first: it stops the clock at the finishing time and turns a second call into a
    // warning, so the reward is not paid twice for one run.
    isLevelInProgress = false;
    const int starsEarned = level->StarsEarned();
    const std::string tips = level->GetTips();
    SaveDataManager* store = SaveDataManager::Instance.Get();
    if (store) {
        // Read before SetLevelStar, so it judges the progress as it stood before this run. With 4
        // levels opened, finishing level 5 is a first completion and finishing level 4 is not.
        _isFirstTimeCompleted = store->progress.LevelsOpened() < selectedLevelId;
        store->progress.SetLevelStar(selectedLevelId, starsEarned);
        // The reward's change saves the stars too; when the balance cannot take it they are saved alone.
        if (!store->progress.ChangeCashAmount(level->reward)) store->SaveData();
    }
    std::pair<bool, int> unlocked{false, 0};
    // Asked after the stars are recorded, so this run's stars are already in the progress.
    if (VehicleManager* roster = VehicleManager::Instance.Get()) unlocked = roster->CheckCarsWithStarsPrice();
    if (LevelCompletedScreenHandler* results = ResultsScreen())
        results->SetupRewardScreen(starsEarned, level->reward, tips);
    Open("levelCompletedScreen");
    if (unlocked.first) {
        if (IngameScreenHandler* hud = InGameScreen())
            hud->NewVehicleUnlocked(unlocked.first, unlocked.second);
    }
    // Each result starts untripled; TripleCashRewarded sets the flag if the bonus is granted.
    isTriple = false;
    ++currentSessionLevelCompleted;
}

// Rounds down to a multiple of ten after applying the star bonus. A coin score of 130 with a basic
// score of 100 gives 230; three stars make that 345 and the result 340, two stars make it 276 and
// the result 270.
int LevelManager::FinalScore(int starsEarned) const {
    const LevelHandler* level = currentLevelHandler.Get();
    const double multiplier = starsEarned == 3 ? 1.5 : starsEarned == 2 ? 1.2 : 1.0;
    const double base = static_cast<double>(currentScore) + (level ? level->basicScore : 0);
    return static_cast<int>(std::trunc(multiplier * base / 10.0)) * 10;
}

void LevelManager::CollectReward() {
    const LevelHandler* level = currentLevelHandler.Get();
    if (!level) return engine::Log::Error("LevelManager.CollectReward: no level is loaded");
    const int starsEarned = level->StarsEarned();
    currentScore = FinalScore(starsEarned);
    // A figure for the screen only: the payments are made in LevelComplete and TripleCashRewarded.
    const int cash = isTriple ? level->reward * 3 : level->reward;
    if (LevelCompletedScreenHandler* results = ResultsScreen()) {
        results->SetupStatsScreen(currentScore, currentTime, starsEarned, cash, _isFirstTimeCompleted,
                                  level->nextLevelId == LevelHandler::kLastLevel);
    }
    Open("levelCompletedScreen");
    if (GameManager* session = GameManager::Instance.Get()) session->AskRating();
}

// Only asks the game manager for the reward; the cash and the isTriple flag change in
// TripleCashRewarded.
void LevelManager::TripleCash() {
    if (GameManager* session = GameManager::Instance.Get())
        session->GetReward(GameManager::RewardType::TripleCash);
}

void LevelManager::TripleCashRewarded() {
    const LevelHandler* level = currentLevelHandler.Get();
    if (!level) return engine::Log::Error("LevelManager.TripleCashRewarded: no level is loaded");
    // LevelComplete has paid the reward once already, so twice more makes three: for a reward of
    // 100, 100 and then 200 add up to the 300 that CollectReward shows.
    if (SaveDataManager* store = SaveDataManager::Instance.Get())
        store->progress.ChangeCashAmount(2 * level->reward);
    isTriple = true;
    CollectReward();
}

void LevelManager::SkipLevel() {
    if (GameManager* session = GameManager::Instance.Get())
        session->GetReward(GameManager::RewardType::SkipLevel);
}

void LevelManager::SkipLevelRewarded() {
    // The player paid for the skip with an advert: it is saved at once, not with some later save.
    if (SaveDataManager* store = SaveDataManager::Instance.Get()) {
        // A skipped level is recorded with zero stars, whereas a finished run earns at least one.
        store->progress.SetLevelStar(selectedLevelId, 0);
        store->SaveData();
    }
    if (HPManager* hp = HPManager::Instance.Get()) hp->RestoreHP();
    // Passes false so that no interstitial is loaded on top of the advert just watched. After the
    // last level this leads to the garage.
    NextLevel(false);
}

void LevelManager::CoinCollected() {
    currentScore += kCoinScore;
}

CD_REGISTER_COMPONENT(LevelManager);

void LevelManager::Describe(engine::ComponentType<LevelManager>& type) {
    type.Operation("SetLevel", &LevelManager::SetLevel)
        .Operation("LoadLevel", &LevelManager::LoadLevel)
        .Operation("RestartLevel", &LevelManager::RestartLevel)
        .Operation("NextLevel", &LevelManager::NextLevel)
        .Operation("ExitLevel", &LevelManager::ExitLevel)
        .Operation("ClearLevel", &LevelManager::ClearLevel)
        .Operation("LevelComplete", &LevelManager::LevelComplete)
        .Operation("CollectReward", &LevelManager::CollectReward)
        .Operation("TripleCash", &LevelManager::TripleCash)
        .Operation("TripleCashRewarded", &LevelManager::TripleCashRewarded)
        .Operation("SkipLevel", &LevelManager::SkipLevel)
        .Operation("SkipLevelRewarded", &LevelManager::SkipLevelRewarded)
        .Operation("CoinCollected", &LevelManager::CoinCollected);
}

}  // namespace game
