#pragma once
// The shipped game scene (assets/Scenes/Game.json) built the way the app builds it, headless on the
// virtual clock with a temp data folder: the managers, the camera, the vehicles, every screen and the ad
// manager come from the scene data, so a wrong binding there fails the tests. The store is an in-memory
// one a test can seed or make fail; levels and maps are the tests' own small templates at the paths the
// game loads. Personalised adverts start granted (a seed may say otherwise). By default the ad network
// cannot be reached, so no advert ever loads; a test that wants adverts gets the scene's ad manager on a
// scripted network (a load waits until the test queues its outcome), initialised before the constructor
// returns. The scene is started and ready.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/input/Input.h"
#include "engine/io/Settings.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/VehicleController.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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
#include "game/scene/GameInstall.h"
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
#include "tests/engine/io/TempDir.h"
#include "tests/game/core/CoreFixture.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game::testing {

// Preferences carried from one run of the game to the next.
class KeptPreferences {
  public:
    // The seed of the next run: the kept values.
    std::function<void(engine::Preferences&)> Seed() const {
        // Captures this and reads the values when the seed runs, not when Seed is called. The
        // KeptPreferences object must therefore outlive the returned function, and a later Keep
        // changes what the function writes.
        return [this](engine::Preferences& prefs) {
            for (const auto& [key, value] : values_) prefs.SetString(key, value);
        };
    }
    void Keep(const FlakyPreferences& prefs) {
        // Without the clear, a key deleted during the last run would come back in the next one.
        values_.clear();
        // Reads the inner store directly, past the FlakyPreferences wrapper, and carries each
        // value as a string.
        for (const std::string& key : prefs.inner.Keys()) values_[key] = prefs.inner.GetString(key);
    }

  private:
    std::map<std::string, std::string> values_;
};

// A level template: its data and tasks (a score task that 250 points beat, by default).
struct TestLevel {
    // Must be Hills or Dunes, the only maps RegisterTemplates provides.
    std::string map = "Hills";
    int nextLevelId = LevelHandler::kLastLevel;
    int reward = 100;
    int basicScore = 0;
    // Runs on the level's root each time the level is built. It has to stay callable, because an
    // empty std::function throws when called; for a level without tasks pass a lambda that does
    // nothing.
    std::function<void(engine::GameObject& root)> tasks = [](engine::GameObject& root) {
        root.AddComponent<ScoreAddition>().score = 200;
    };
};

struct GameSceneOptions {
    std::function<void(engine::Preferences&)> seed = {};
    // Levels by id; the default is three on two maps: 1 and 2 on Hills, 3 on Dunes.
    std::map<int, TestLevel> levels = {
        {1, {"Hills", 2, 100, 0}}, {2, {"Hills", 3, 200, 0}}, {3, {"Dunes", -1, 300, 0}}};
    // --set style overrides on top of assets/scene.json.
    std::vector<std::string> settings = {};
    // The ad manager with one interstitial and one rewarded slot, debug lines on and no automatic retries
    // (a failed load stays failed), on a scripted network.
    bool ads = false;
    // Frames per second of the virtual clock.
    int fps = 60;
};

class GameScene {
    // First, so they are made before the scene, which lives in the runtime.
    GameSceneOptions options_;
    engine::testing::TempDir dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;

  public:
    // The shipped roster (assets/Vehicles): a free car, one for cash and one for stars.
    static constexpr int kCashCar = 1;
    static constexpr int kCashPrice = 2500;
    static constexpr int kStarCar = 2;
    static constexpr int kStarPrice = 6;

    explicit GameScene(GameSceneOptions options = {})
        : options_(std::move(options)),
          runtime_(MakeRuntime(dataDir_, options_.settings, options_.fps)),
          scene(*runtime_->scene) {
        prefs = &static_cast<FlakyPreferences&>(
            scene.services().Set<engine::Preferences>(std::make_shared<FlakyPreferences>()));
        prefs->inner.SetInt(AdMob_Manager::PREF_PERSONALISATION, 1);
        if (options_.seed) options_.seed(prefs->inner);
        Install(scene, *runtime_->settings);
        if (options_.ads) UseScriptedNetwork();
        RegisterTemplates();
        scene.services().Get<engine::TemplateLoader>()->Instantiate(scene, "Scenes/Game");
        if (options_.ads) ConfigureAdManager();
        scene.Start();
        store = SaveDataManager::Instance.Get();
        session = GameManager::Instance.Get();
        levels = LevelManager::Instance.Get();
        roster = VehicleManager::Instance.Get();
        hp = HPManager::Instance.Get();
        inputs = InputControlManager::Instance.Get();
        ui = UIManager::Instance.Get();
        ads = AdMob_Manager::instance.Get();
        if (!store || !session || !levels || !roster || !hp || !inputs || !ui || !ads)
            throw std::runtime_error("Scenes/Game lacks one of the game's managers");
        camera = session->inGameCamera.Get();
        chase = roster->cameraController.Get();
        for (const auto& vehicle : roster->vehicles) vehicles.push_back(vehicle.Get());
        hpBar = hp->hpSlider.Get();
        hud = ui->inGameScreen.Get();
        strip = hud ? hud->IngamePopupMessage.Get() : nullptr;
        results = ui->levelCompletedScreen.Get();
        garage = ui->garageScreen.Get();
        box = ui->PopupMessageManager.Get();
        if (options_.ads) {
            for (int i = 0; i < 600 && !ads->isAdMobInitialized; ++i) scene.RunFrame();
            scene.RunFrame();  // the first loads are asked
        }
    }
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;
    ~GameScene() {
        scene.Shutdown();
        runtime_.reset();
        // The runtime's log file lives in the data folder that goes with this scene.
        engine::Log::ClearSinks();
    }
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
    // Taps the button at path below the canvas's screens ("Garage/Buy") as the player would: a pointer
    // goes down and up at its centre and the event system hit-tests for real, so a hidden, disabled or
    // covered button fails here rather than being pressed by a test alone. Runs two frames.
    void Click(const std::string& path) {
        engine::GameObject* object = scene.FindByPath("Canvas/Screens/" + path);
        engine::Button* button = object ? object->GetComponent<engine::Button>() : nullptr;
        if (!button) throw std::runtime_error("no button at Canvas/Screens/" + path);
        if (!object->activeInHierarchy() || !button->interactable())
            throw std::runtime_error("the player cannot press " + path + ": it is hidden or disabled");
        const glm::vec2 centre = object->GetComponent<engine::RectTransform>()->ScreenRect().center();
        auto* events = scene.GetSystem<engine::EventSystem>();
        const engine::GameObject* hit = events ? events->Raycast(scene, centre) : nullptr;
        bool reaches = false;
        for (const engine::GameObject* o = hit; o && !reaches; o = o->parent()) reaches = o == object;
        if (!reaches)
            throw std::runtime_error("the player cannot press " + path + ": " +
                                     (hit ? "it is covered by " + hit->path() : "nothing there takes a press"));
        engine::Input& input = *scene.GetSystem<engine::Input>();
        input.QueuePointer(kClickPointer, engine::TouchPhase::Began, centre);
        scene.RunFrame();
        input.QueuePointer(kClickPointer, engine::TouchPhase::Ended, centre);
        scene.RunFrame();
    }
    // The pointer the fixture taps with, apart from the low ids a test holds pedals with.
    static constexpr int kClickPointer = 9;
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

    // The runtime's scene.
    engine::Scene& scene;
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
    static std::unique_ptr<engine::Runtime> MakeRuntime(const engine::testing::TempDir& dir,
                                                        const std::vector<std::string>& settings, int fps) {
        engine::Log::Memory().Take();
        engine::RuntimeConfig config;
        config.headless = true;
        config.dataDir = dir.Path();
        config.fps = fps;
        // The analytics stand-in answers at once, as the ad and analytics tests run it; unless a test wants
        // adverts (and replaces the network), the network cannot be reached, so no advert ever loads. The
        // web client stays offline too: tests talk only to servers they start themselves.
        config.settingOverrides = {"analytics.dependencyDelay=0", "ads.reachable=false", "net.reachable=false"};
        config.settingOverrides.insert(config.settingOverrides.end(), settings.begin(), settings.end());
        return engine::CreateRuntime(config);
    }

    void UseScriptedNetwork() {
        sdk::ads::AdNetworkConfig config;
        config.mode = sdk::ads::LoadMode::Scripted;
        config.drivenClock = true;
        config.initDelaySeconds = 0.0;
        config.adapterReadyAfterSeconds.fill(0.0);
        network = &scene.services().Emplace<sdk::ads::AdNetwork>(config);
    }

    // Before the scene wakes, so the manager sizes its slots from these ids.
    void ConfigureAdManager() {
        engine::GameObject* object = scene.FindByPath("AdManager");
        AdMob_Manager* manager = object ? object->GetComponent<AdMob_Manager>() : nullptr;
        if (!manager) throw std::runtime_error("Scenes/Game has no AdManager object");
        auto& ids = manager->platformAdData.AndroidAdData;
        ids.interstitialId = {"int-0"};
        ids.rewardId = {"rew-0"};
        ids.bannerId.clear();
        ids.rewardedInterstitialId.clear();
        manager->debugLogging = true;
        manager->useInterstitialWaitScreen = false;
        manager->maxAutomaticAdLoadRetries = 0;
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
                    // The start lies at ten times the id along x, level 3 at (30, 0.5, 0) for
                    // instance, so a vehicle's position tells which level placed it.
                    start.transform().SetPosition({10.0f * static_cast<float>(id), 0.5f, 0.0f});
                    handler.startPos = &start;
                    // Tasks are added last, when the handler's fields and start position are
                    // already set.
                    level.tasks(root);
                    return root;
                });
        }
        // Declaring the variable as std::string turns each literal into an owned string, which the
        // lambda then copies.
        for (const std::string map : {"Hills", "Dunes"}) {
            scene.templates().Register(
                LevelManager::MapPath(map),
                [this, map](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
                    // Levels 1 and 2 share Hills by default, so this count shows whether the map
                    // was kept or built again between them.
                    ++mapsBuilt[map];
                    engine::GameObject& root = s.CreateObject("Map " + map, parent);
                    engine::GameObject& ground = s.CreateObject("Ground", &root);
                    // With 1 as the box's full height, a centre at -0.5 puts the ground's surface
                    // at y = 0, half a unit below the level start points.
                    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
                    ground.AddComponent<engine::BoxCollider>(glm::vec3(400.0f, 1.0f, 400.0f));
                    return root;
                });
        }
    }
};

}  // namespace game::testing
