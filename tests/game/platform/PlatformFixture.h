#pragma once
// A headless scene with the platform services as the game sets them up: memory preferences, settings,
// the analytics and Android stand-ins registered from the settings, and the bootstrap on one object.

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/Settings.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/PlatformServices.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/android/AndroidHost.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

struct PlatformSceneOptions {
    // --set style overrides, e.g. "analytics.dependencyDelay=-1".
    std::vector<std::string> settings = {};
    std::string launchExtras = {};
    // Preferences that exist before the scene starts (a previous run).
    std::function<void(engine::Preferences&)> seed = {};
};

class PlatformScene {
  public:
    explicit PlatformScene(const PlatformSceneOptions& options = {}) {
        engine::Log::Memory().Take();
        auto& settings = scene.services().Emplace<engine::Settings>();
        // Quick by default: the service answers one frame in.
        settings.Override("analytics.dependencyDelay=0");
        for (const auto& s : options.settings) settings.Override(s);
        prefs = &static_cast<engine::MemoryPreferences&>(
            scene.services().Set<engine::Preferences>(std::make_shared<engine::MemoryPreferences>()));
        if (options.seed) options.seed(*prefs);
        RegisterPlatformSdks(scene, settings, {}, {}, options.launchExtras);
        service = scene.services().Get<sdk::AnalyticsService>();
        host = scene.services().Get<sdk::AndroidHost>();
        manager = &AddPlatformServices(scene.CreateObject("Firebase"));
        scene.Start();  // creation and start passes, as before the game's first frame
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    // Runs frames until done() holds; false when it still does not after maxFrames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            scene.RunFrame();
        }
        return done();
    }
    bool RunUntilReady() {
        return RunUntil(
            [] { return FirebaseManager::IsInitialised() && FirebaseManager::QueueLength() == 0; });
    }

    std::vector<sdk::ServiceCall> Calls(sdk::ServiceCallKind kind) const {
        std::vector<sdk::ServiceCall> out;
        for (auto& c : service->Calls()) {
            if (c.kind == kind) out.push_back(c);
        }
        return out;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> out;
        for (const auto& c : Calls(sdk::ServiceCallKind::LogEvent)) out.push_back(c.name);
        return out;
    }
    std::vector<std::string> CrashLog() const {
        std::vector<std::string> out;
        for (const auto& c : Calls(sdk::ServiceCallKind::CrashLog)) out.push_back(c.value);
        return out;
    }
    // Log lines written since the last call, as "[level] text".
    static std::vector<std::string> TakeLog() {
        std::vector<std::string> out;
        for (const auto& line : engine::Log::Memory().Take()) {
            out.push_back("[" + std::string(engine::ToString(line.level)) + "] " + line.text);
        }
        return out;
    }

    engine::Scene scene;
    engine::MemoryPreferences* prefs = nullptr;
    sdk::AnalyticsService* service = nullptr;
    sdk::AndroidHost* host = nullptr;
    FirebaseManager* manager = nullptr;
};

// Whether lines (a log or crash-log capture) holds exactly this line.
inline bool HasLine(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace game::testing
