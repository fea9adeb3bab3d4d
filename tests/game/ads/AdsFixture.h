#pragma once
// A headless scene with the ad manager as the game sets it up, on a scripted ad network (each load takes
// the next outcome queued for its format and waits while there is none) whose clock moves with the
// frames: memory preferences, the platform services (the native bridge and the analytics facade) and
// an "AdManager" object with two interstitial and two banner slots, one rewarded and one rewarded
// interstitial slot, and an inactive wait screen.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/Settings.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/ads/AdEventLog.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ads/AdNetworkSetup.h"
#include "game/ads/AdNetworkView.h"
#include "game/ads/AdScreenLayer.h"
#include "game/platform/PlatformServices.h"
#include "sdk/ads/AdNetwork.h"
#include "sdk/analytics/AnalyticsService.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

using M = AdMob_Manager;
using sdk::ads::AdCall;
using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;

struct AdsSceneOptions {
    // --set style overrides, e.g. "android.density=480".
    std::vector<std::string> settings = {};
    // Set the manager's scene values before it wakes.
    std::function<void(M&)> configure = {};
    // Preferences that exist before the scene starts.
    std::function<void(engine::Preferences&)> seed = {};
    // The network before the scene starts (adapters, behaviours).
    std::function<void(sdk::ads::AdNetworkConfig&)> network = {};
    // Without the platform services the native bridge has no device: its density reads 0.
    bool platform = true;
    bool waitScreen = true;
    // The ad layer's canvas and the view of what the network shows, on a 1280x720 screen at 160 dpi.
    bool view = false;
};

class AdsScene {
  public:
    explicit AdsScene(const AdsSceneOptions& options = {}) {
        engine::Log::Memory().Take();
        auto& settings = scene.services().Emplace<engine::Settings>();
        settings.Override("analytics.dependencyDelay=0");
        settings.Override("android.density=480");
        for (const auto& s : options.settings) settings.Override(s);
        prefs = &static_cast<engine::MemoryPreferences&>(
            scene.services().Set<engine::Preferences>(std::make_shared<engine::MemoryPreferences>()));
        if (options.seed) options.seed(*prefs);

        sdk::ads::AdNetworkConfig config;
        config.mode = sdk::ads::LoadMode::Scripted;
        config.drivenClock = true;
        config.screen = sdk::ads::ScreenMetrics{1080, 1920, 480.0f};
        config.initDelaySeconds = 0.0;
        config.adapterReadyAfterSeconds.fill(0.0);
        if (options.network) options.network(config);
        network = &scene.services().Emplace<sdk::ads::AdNetwork>(config);
        if (options.view) {
            scene.AddSystem<engine::Input>().SetScreen(1280, 720, 160.0f);
            // The view draws the adverts from their templates.
            engine::UseTemplateFiles(scene,
                                     std::make_shared<engine::TemplateLoader>(engine::FindAssetsDir()));
        }
        scene.AddSystem<AdNetworkSystem>();
        if (options.platform) {
            RegisterPlatformSdks(scene, settings, {}, {}, {});
            analytics = scene.services().Get<sdk::AnalyticsService>();
            AddPlatformServices(scene.CreateObject("Firebase"));
        }

        auto batch = scene.BeginBatch();
        engine::GameObject& object = scene.CreateObject("AdManager");
        manager = &object.AddComponent<M>();
        PlatformAdData& android = manager->platformAdData.AndroidAdData;
        android.interstitialId = {"int-0", "int-1"};
        android.bannerId = {"ban-0", "ban-1"};
        android.rewardId = {"rew-0"};
        android.rewardedInterstitialId = {"ri-0"};
        if (options.waitScreen) {
            waitScreen = &scene.CreateObject("Wait Screen", &object);
            waitScreen->SetActive(false);
            manager->interstitialWaitScreen = waitScreen;
        }
        if (options.view) {
            object.AddComponent<AdScreenLayer>();
            scene.CreateObject("Network View", &object).AddComponent<AdNetworkView>();
        }
        if (options.configure) options.configure(*manager);
    }

    // Creation and start passes, as before the game's first frame.
    void Start() { scene.Start(); }
    // Starts, then runs frames until the manager is initialised and its first loads were asked.
    bool StartInitialised() {
        Start();
        return RunUntil([this] { return manager->isAdMobInitialized.load(); }) && (Frames(1), true);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            scene.RunFrame();
        }
        return done();
    }
    double Now() const { return scene.time().realtimeSinceStartup(); }

    // The next loads of a format end so, in order ("fill", "no_fill@0.5", "error:2", "fill@held").
    void Outcomes(AdFormat format, std::initializer_list<const char*> outcomes) {
        std::vector<sdk::ads::ScriptedOutcome> list;
        for (const char* o : outcomes) list.push_back(sdk::ads::ParseScriptedOutcome(o));
        network->AddOutcomes(format, std::move(list));
    }

    // The network's record of one kind for one ad unit (any ad unit when empty).
    std::vector<AdCall> Calls(AdCallKind kind, const std::string& adUnit = {}) const {
        std::vector<AdCall> out;
        for (auto& c : network->Calls()) {
            if (c.kind == kind && (adUnit.empty() || c.adUnitId == adUnit)) out.push_back(c);
        }
        return out;
    }
    std::size_t Count(AdCallKind kind, const std::string& adUnit = {}) const {
        return Calls(kind, adUnit).size();
    }
    // Notifications of one name ("loaded", "closed" ...) for an ad unit.
    std::size_t Notified(const std::string& name, const std::string& adUnit) const {
        const auto calls = Calls(AdCallKind::Notification, adUnit);
        return static_cast<std::size_t>(
            std::count_if(calls.begin(), calls.end(), [&](const AdCall& c) { return c.name == name; }));
    }
    // Analytics events the facade sent, by name.
    std::vector<std::string> AnalyticsEvents() const {
        std::vector<std::string> out;
        if (!analytics) return out;
        for (const auto& c : analytics->Calls()) {
            if (c.kind == sdk::ServiceCallKind::LogEvent) out.push_back(c.name);
        }
        return out;
    }
    // Log lines written since the last call, as "[level] text".
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Memory().Take())
            out.push_back("[" + std::string(engine::ToString(line.level)) + "] " + line.text);
        return out;
    }
    static bool Has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    engine::Scene scene;
    engine::MemoryPreferences* prefs = nullptr;
    sdk::ads::AdNetwork* network = nullptr;
    sdk::AnalyticsService* analytics = nullptr;
    M* manager = nullptr;
    engine::GameObject* waitScreen = nullptr;
};

// Records the manager's public events in the order they were raised.
class EventRecorder {
  public:
    std::vector<std::string> Take() { return log_.TakeNames(); }

  private:
    AdEventLog log_;
};

// A slot's flags: ready, loading, visible, wanted visible.
struct Flags {
    bool ready, loading, visible, wanted;
    bool operator==(const Flags&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Flags& f) {
    return os << "{ready " << f.ready << ", loading " << f.loading << ", visible " << f.visible << ", wanted "
              << f.wanted << "}";
}
inline Flags IntFlags(const M& m, int slot) {
    return {m.intIsReady[slot], m.intIsLoading[slot], m.intIsVisible[slot], m.intWantedVisible[slot]};
}
inline Flags RewardFlags(const M& m, int slot) {
    return {m.rewardIsReady[slot], m.rewardIsLoading[slot], m.rewardIsVisible[slot],
            m.rewardWantedVisible[slot]};
}
inline Flags RewardedIntFlags(const M& m, int slot) {
    return {m.rewardedIntIsReady[slot], m.rewardedIntIsLoading[slot], m.rewardedIntIsVisible[slot],
            m.rewardedIntWantedVisible[slot]};
}
inline Flags BannerFlags(const M& m, int slot) {
    return {m.bannerIsReady[slot], m.bannerIsLoading[slot], m.bannerIsVisible[slot],
            m.bannerWantedVisible[slot]};
}

}  // namespace game::testing
