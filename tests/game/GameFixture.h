#pragma once
// A headless game scene built in code: the save store, the session, the level manager, the roster with
// three vehicles (free, 5,000 cash, 3 stars), hit points, the input store and the screen manager with
// every screen, the message box and the strip. Levels and maps are C++ templates with the paths the game
// loads. Where a test needs adverts, the ad manager joins on a scripted ad network (a load waits until the
// test queues its outcome) and is initialised before the constructor returns. The scene is started.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/core/GameManager.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/HPDamage.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ScoreAddition.h"
#include "game/ui/BackscreenHandler.h"
#include "game/ui/ChangeControlScreenHandler.h"
#include "game/ui/GDPRScreenHandler.h"
#include "game/ui/GarageScreenHandler.h"
#include "game/ui/IngamePopupMessage.h"
#include "game/ui/IngameScreenHandler.h"
#include "game/ui/LevelCompletedScreenHandler.h"
#include "game/ui/LevelInfoScreenHandler.h"
#include "game/ui/LevelSelectScreenHandler.h"
#include "game/ui/LoadingScreenHandler.h"
#include "game/ui/PauseScreenHandler.h"
#include "game/ui/PopupMessageManager.h"
#include "game/ui/RatingScreenHandler.h"
#include "game/ui/RestoreScreenHandler.h"
#include "game/ui/UIManager.h"
#include "game/vehicles/InputControlManager.h"
#include "game/vehicles/VehicleCameraController.h"
#include "game/vehicles/VehicleInfo.h"
#include "game/vehicles/VehicleManager.h"
#include "sdk/ads/AdNetwork.h"
#include "tests/game/core/CoreFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

// Preferences carried from one run of the game to the next.
class KeptPreferences {
  public:
    // The seed of the next run: the kept values.
    std::function<void(engine::Preferences&)> Seed() const {
        return [this](engine::Preferences& prefs) {
            for (const auto& [key, value] : values_) prefs.SetString(key, value);
        };
    }
    void Keep(const FlakyPreferences& prefs) {
        values_.clear();
        for (const std::string& key : prefs.inner.Keys()) values_[key] = prefs.inner.GetString(key);
    }

  private:
    std::map<std::string, std::string> values_;
};

// A level template: its data and tasks (a score task that 250 points beat, by default).
struct TestLevel {
    std::string map = "Hills";
    int nextLevelId = LevelHandler::kLastLevel;
    int reward = 100;
    int basicScore = 0;
    std::function<void(engine::GameObject& root)> tasks = [](engine::GameObject& root) {
        root.AddComponent<ScoreAddition>().score = 200;
    };
};

struct GameSceneOptions {
    std::function<void(engine::Preferences&)> seed = {};
    // Levels by id; the default is three on two maps: 1 and 2 on Hills, 3 on Dunes.
    std::map<int, TestLevel> levels = {
        {1, {"Hills", 2, 100, 0}}, {2, {"Hills", 3, 200, 0}}, {3, {"Dunes", -1, 300, 0}}};
    // The ad manager with one interstitial and one rewarded slot, consent given, debug lines on and no
    // automatic retries (a failed load stays failed).
    bool ads = false;
};

class GameScene {
  public:
    static constexpr int kCashCar = 1;
    static constexpr int kCashPrice = 5000;
    static constexpr int kStarCar = 2;
    static constexpr int kStarPrice = 3;

    explicit GameScene(GameSceneOptions options = {}) : options_(std::move(options)) {
        engine::Log::Memory().Take();
        scene.AddSystem<engine::Input>();
        scene.AddSystem<engine::PhysicsWorld>();
        prefs = &static_cast<FlakyPreferences&>(
            scene.services().Set<engine::Preferences>(std::make_shared<FlakyPreferences>()));
        if (options_.seed) options_.seed(prefs->inner);
        RegisterTemplates();
        {
            auto batch = scene.BeginBatch();
            engine::GameObject& managers = scene.CreateObject("Managers");
            store = &managers.AddComponent<SaveDataManager>();
            session = &managers.AddComponent<GameManager>();
            levels = &managers.AddComponent<LevelManager>();
            roster = &managers.AddComponent<VehicleManager>();
            hp = &managers.AddComponent<HPManager>();
            inputs = &managers.AddComponent<InputControlManager>();
            engine::GameObject& cameraObject = scene.CreateObject("Camera");
            camera = &cameraObject.AddComponent<engine::Camera>();
            chase = &cameraObject.AddComponent<VehicleCameraController>();
            session->inGameCamera = camera;
            roster->cameraController = chase;
            AddVehicle("Starter", VehicleUnlockRequire::Price, 0);
            AddVehicle("Pickup", VehicleUnlockRequire::Price, kCashPrice);
            AddVehicle("Rally", VehicleUnlockRequire::Stars, kStarPrice);
            BuildUi();
            if (options_.ads) AddAdManager();
        }
        scene.Start();
        if (ads) {
            for (int i = 0; i < 600 && !ads->isAdMobInitialized; ++i) scene.RunFrame();
            scene.RunFrame();  // the first loads are asked
        }
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    ~GameScene() { scene.Shutdown(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    // Runs frames until s seconds of the virtual clock have passed.
    void Seconds(double s) {
        const double until = scene.time().realtimeSinceStartup() + s - 1e-9;
        while (scene.time().realtimeSinceStartup() < until) scene.RunFrame();
    }
    // Loads level id (through the level select's call) and runs until it is being played.
    void Play(int id, bool showInterstitial = false) {
        levels->SetLevel(id, showInterstitial);
        for (int i = 0; i < 1000 && !levels->isLevelInProgress; ++i) scene.RunFrame();
    }
    void PressBack() {
        scene.GetSystem<engine::Input>()->QueueKey(engine::Key::Back, true);
        scene.RunFrame();
        scene.GetSystem<engine::Input>()->QueueKey(engine::Key::Back, false);
        scene.RunFrame();
    }
    std::string Current() const { return ui->NameOf(ui->CurrentScreen()); }
    std::vector<std::string> Stack() const {
        std::vector<std::string> names;
        for (const UIScreenHandler* screen : ui->ScreenStack()) names.push_back(ui->NameOf(screen));
        return names;
    }
    ProgressData& progress() { return store->progress; }
    // The next loads of a format end so, in order ("fill", "no_fill", "error:2").
    void Outcomes(sdk::ads::AdFormat format, std::initializer_list<const char*> outcomes) {
        std::vector<sdk::ads::ScriptedOutcome> list;
        for (const char* o : outcomes) list.push_back(sdk::ads::ParseScriptedOutcome(o));
        network->AddOutcomes(format, std::move(list));
    }
    // The ad manager's operations the game called since the last call (or since the start), in order, as
    // its debug lines name them.
    static std::vector<std::string> TakeAdCalls() {
        static const std::vector<std::string> calls = {
            "DestroyBannerAd(False)", "HideBannerAd(False)", "LoadInterstitialAd(True, True)",
            "Got request to cancel interstitial..", "ShowRewardAd()", "DestroyRewardAd()", "LoadRewardAd(False)"};
        const std::string prefix = "AdMob Debug - ";
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Memory().Take()) {
            if (line.text.rfind(prefix, 0) != 0) continue;
            const std::string call = line.text.substr(prefix.size());
            if (std::find(calls.begin(), calls.end(), call) != calls.end()) out.push_back(call);
        }
        return out;
    }
    // Lines written since the last call, at warning level or above.
    static std::vector<std::string> TakeWarnings() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Memory().Take()) {
            if (line.level >= engine::LogLevel::Warning) out.push_back(line.text);
        }
        return out;
    }

    engine::Scene scene;
    FlakyPreferences* prefs = nullptr;
    SaveDataManager* store = nullptr;
    GameManager* session = nullptr;
    LevelManager* levels = nullptr;
    VehicleManager* roster = nullptr;
    HPManager* hp = nullptr;
    InputControlManager* inputs = nullptr;
    engine::Camera* camera = nullptr;
    VehicleCameraController* chase = nullptr;
    std::vector<VehicleInfo*> vehicles;
    engine::Slider* hpBar = nullptr;
    UIManager* ui = nullptr;
    PopupMessageManager* box = nullptr;
    IngamePopupMessage* strip = nullptr;
    IngameScreenHandler* hud = nullptr;
    LevelCompletedScreenHandler* results = nullptr;
    GarageScreenHandler* garage = nullptr;
    sdk::ads::AdNetwork* network = nullptr;
    AdMob_Manager* ads = nullptr;
    // How many times each map template was built.
    std::map<std::string, int> mapsBuilt;

  private:
    engine::Text& AddText(engine::GameObject& parent, const std::string& name) {
        return scene.CreateObject(name, &parent).AddComponent<engine::Text>();
    }

    template <class T>
    T& AddScreen(engine::GameObject& canvas, const std::string& name) {
        engine::GameObject& object = scene.CreateObject(name, &canvas);
        object.SetActive(false);
        return object.AddComponent<T>();
    }

    void AddVehicle(const std::string& model, VehicleUnlockRequire required, int amount) {
        engine::GameObject& object = scene.CreateObject(model);
        auto& controller = object.AddComponent<engine::VehicleController>();
        object.AddComponent<HPDamage>();
        auto& info = object.AddComponent<VehicleInfo>();
        info.controller = &controller;
        info.model = model;
        info.required = required;
        info.amount = amount;
        vehicles.push_back(&info);
        roster->vehicles.emplace_back(&info);
    }

    void AddAdManager() {
        sdk::ads::AdNetworkConfig config;
        config.mode = sdk::ads::LoadMode::Scripted;
        config.drivenClock = true;
        config.initDelaySeconds = 0.0;
        config.adapterReadyAfterSeconds.fill(0.0);
        network = &scene.services().Emplace<sdk::ads::AdNetwork>(config);
        scene.AddSystem<AdNetworkSystem>();
        prefs->inner.SetInt(AdMob_Manager::PREF_PERSONALISATION, 1);
        ads = &scene.CreateObject("AdManager").AddComponent<AdMob_Manager>();
        ads->platformAdData.AndroidAdData.interstitialId = {"int-0"};
        ads->platformAdData.AndroidAdData.rewardId = {"rew-0"};
        ads->debugLogging = true;
        ads->useInterstitialWaitScreen = false;
        ads->maxAutomaticAdLoadRetries = 0;
    }

    void BuildUi() {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        ui = &canvas.AddComponent<UIManager>();
        garage = &AddScreen<GarageScreenHandler>(canvas, "Garage");
        ui->garageScreen = garage;
        engine::GameObject& display = scene.CreateObject("Garage Display");
        garage->garage = &display;
        for (const VehicleInfo* vehicle : vehicles)
            garage->garageVehicles.emplace_back(&scene.CreateObject(vehicle->model + " Model", &display));
        garage->menuVehicleTitle = &AddText(garage->gameObject(), "Title");
        garage->playButton = &scene.CreateObject("Play", &garage->gameObject());
        garage->buyButton = &scene.CreateObject("Buy", &garage->gameObject());
        garage->buyButtonText = &AddText(*garage->buyButton.Get(), "Price");
        ui->levelSelectScreen = &AddScreen<LevelSelectScreenHandler>(canvas, "Level Select");
        ui->loadingScreen = &AddScreen<LoadingScreenHandler>(canvas, "Loading");
        hud = &AddScreen<IngameScreenHandler>(canvas, "In Game");
        ui->inGameScreen = hud;
        hud->timeText = &AddText(hud->gameObject(), "Clock");
        hud->levelTitle = &AddText(hud->gameObject(), "Level Title");
        engine::GameObject& stripObject = scene.CreateObject("Strip", &hud->gameObject());
        stripObject.SetActive(false);
        strip = &stripObject.AddComponent<IngamePopupMessage>();
        strip->SetText(&AddText(stripObject, "Text"));
        hud->IngamePopupMessage = strip;
        engine::GameObject& bar = scene.CreateObject("HP Bar", &hud->gameObject());
        hpBar = &bar.AddComponent<engine::Slider>();
        hpBar->SetMaxValue(3.0f);
        hp->hpSlider = hpBar;
        ui->pauseScreen = &AddScreen<PauseScreenHandler>(canvas, "Pause");
        ui->changeControlsScreen = &AddScreen<ChangeControlScreenHandler>(canvas, "Controls");
        ui->hpRestoreScreen = &AddScreen<RestoreScreenHandler>(canvas, "Repair");
        results = &AddScreen<LevelCompletedScreenHandler>(canvas, "Results");
        ui->levelCompletedScreen = results;
        results->rewardCashText = &AddText(results->gameObject(), "Reward Cash");
        results->rewardCashTripleText = &AddText(results->gameObject(), "Reward Triple");
        results->tipsText = &AddText(results->gameObject(), "Tips");
        results->statsScoreText = &AddText(results->gameObject(), "Score");
        results->statsCashText = &AddText(results->gameObject(), "Cash");
        results->statsTimeText = &AddText(results->gameObject(), "Time");
        results->statsLastLevelScoreText = &AddText(results->gameObject(), "Last Score");
        results->statsLastLevelCashText = &AddText(results->gameObject(), "Last Cash");
        results->statsLastLevelTimeText = &AddText(results->gameObject(), "Last Time");
        ui->backscreen = &AddScreen<BackscreenHandler>(canvas, "Backscreen");
        ui->levelInfoScreen = &AddScreen<LevelInfoScreenHandler>(canvas, "Level Info");
        ui->gdprScreen = &AddScreen<GDPRScreenHandler>(canvas, "Consent");
        ui->ratingScreen = &AddScreen<RatingScreenHandler>(canvas, "Rating");
        engine::GameObject& boxObject = scene.CreateObject("Message Box", &canvas);
        boxObject.SetActive(false);
        box = &boxObject.AddComponent<PopupMessageManager>();
        box->SetTexts(&AddText(boxObject, "Title"), &AddText(boxObject, "Message"));
        ui->PopupMessageManager = box;
    }

    void RegisterTemplates() {
        for (const auto& [id, level] : options_.levels) {
            scene.templates().Register(
                LevelManager::LevelPath(id),
                [id, level](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
                    engine::GameObject& root = s.CreateObject("Level " + std::to_string(id), parent);
                    auto& handler = root.AddComponent<LevelHandler>();
                    handler.map = level.map;
                    handler.nextLevelId = level.nextLevelId;
                    handler.reward = level.reward;
                    handler.basicScore = level.basicScore;
                    engine::GameObject& start = s.CreateObject("Start", &root);
                    start.transform().SetPosition({10.0f * static_cast<float>(id), 0.5f, 0.0f});
                    handler.startPos = &start;
                    level.tasks(root);
                    return root;
                });
        }
        for (const std::string map : {"Hills", "Dunes"}) {
            scene.templates().Register(
                LevelManager::MapPath(map),
                [this, map](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
                    ++mapsBuilt[map];
                    engine::GameObject& root = s.CreateObject("Map " + map, parent);
                    engine::GameObject& ground = s.CreateObject("Ground", &root);
                    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
                    ground.AddComponent<engine::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
                    return root;
                });
        }
    }

    GameSceneOptions options_;
};

}  // namespace game::testing
