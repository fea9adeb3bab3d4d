/*
 * Turns the settings into a checked ad network configuration, puts the network into a scene's
 * services and keeps it in step with the frames. Settings are read through small helpers that
 * throw a SettingsError on a bad value, so registration fails before it touches the scene. After
 * that, the system looks the network up in the services on each call: screen metrics go in at
 * frame start, and the clock moves after the update.
 */
#include "game/ads/AdNetworkSetup.h"

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/Settings.h"
#include "game/ads/AdMob_Manager.h"
#include "sdk/ads/AdNetwork.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace game {
namespace {

[[noreturn]] void Refuse(const engine::Settings& settings, std::string_view key, std::string_view why) {
    throw engine::SettingsError(fmt::format("setting '{}' from {}: {}", key, settings.SourceOf(key), why));
}

// The range test is negated so that NaN, which fails both comparisons, is refused too. Both bounds
// are allowed. The fallback is narrowed to float, so 0.2 goes in as about 0.200000003.
double Number(const engine::Settings& settings, std::string_view key, double fallback, double min,
              double max) {
    const double value = settings.GetFloat(key, static_cast<float>(fallback));
    if (!(value >= min && value <= max))
        Refuse(settings, key, fmt::format("must be {} to {}, got {}", min, max, value));
    return value;
}

}  // namespace

RuntimePlatform RuntimePlatformFromSettings(const engine::Settings& settings) {
    const std::string os = settings.GetString("platform.os", "android");
    const auto platform = ParseRuntimePlatform(os);
    if (!platform) Refuse(settings, "platform.os", "unknown platform '" + os + "' (android, ios or other)");
    return *platform;
}

sdk::ads::AdNetworkConfig AdNetworkConfigFromSettings(const engine::Settings& settings) {
    sdk::ads::AdNetworkConfig config;
    config.mode = sdk::ads::LoadMode::Random;
    config.drivenClock = true;
    // Only two platforms exist on this side, so "other" is treated as Android here.
    config.platform = RuntimePlatformFromSettings(settings) == RuntimePlatform::Ios
                          ? sdk::ads::Platform::Ios
                          : sdk::ads::Platform::Android;
    const int seed = settings.GetInt("ads.seed", 1);
    // Checked before the cast, because a negative int would wrap: -1 would become
    // 18446744073709551615.
    if (seed < 0) Refuse(settings, "ads.seed", "must be 0 or more, got " + std::to_string(seed));
    config.seed = static_cast<std::uint64_t>(seed);

    sdk::ads::AdUnitBehaviour& b = config.defaultBehaviour;
    b.fillRate = Number(settings, "ads.fillRate", 1.0, 0.0, 1.0);
    b.errorRate = Number(settings, "ads.errorRate", 0.0, 0.0, 1.0);
    b.minLatencySeconds = Number(settings, "ads.minLatency", 0.2, 0.0, 3600.0);
    b.maxLatencySeconds = Number(settings, "ads.maxLatency", 1.0, 0.0, 3600.0);
    // Equal limits pass and give a fixed latency. The defaults count as well: setting only
    // ads.minLatency to 2 is refused, because ads.maxLatency is still 1.
    if (b.maxLatencySeconds < b.minLatencySeconds)
        Refuse(settings, "ads.maxLatency",
               fmt::format("must not be below ads.minLatency ({})", b.minLatencySeconds));
    b.durationSeconds = Number(settings, "ads.fullScreenSeconds", 15.0, 0.1, 3600.0);

    config.initDelaySeconds = Number(settings, "ads.initDelay", 0.3, 0.0, 3600.0);
    const double readyAfter = Number(settings, "ads.adapterReadyAfter", 0.1, 0.0, 3600.0);
    // Every adapter gets the common delay first, and the loop then overwrites the named ones, so
    // this order matters. The marker -1 cannot come from ads.adapterReadyAfter, whose lowest value
    // is 0.
    config.adapterReadyAfterSeconds.fill(readyAfter);
    for (const std::string& name : settings.GetStringList("ads.adaptersNeverReady", {})) {
        const auto it =
            std::find_if(sdk::ads::kAdapterIds.begin(), sdk::ads::kAdapterIds.end(),
                         [&](sdk::ads::AdapterId id) { return sdk::ads::AdapterName(id) == name; });
        if (it == sdk::ads::kAdapterIds.end())
            Refuse(settings, "ads.adaptersNeverReady",
                   "unknown adapter '" + name + "' (Lumora, Parrowind, Quillfeed or Tessmark)");
        config.adapterReadyAfterSeconds[static_cast<std::size_t>(*it)] = -1.0;
    }
    config.networkErrorDelaySeconds = Number(settings, "ads.networkErrorDelay", 0.1, 0.0, 3600.0);
    // Turns the network's own complaint into a SettingsError, so callers have one type to catch
    // for bad values.
    try {
        sdk::ads::CheckConfig(config);
    } catch (const std::invalid_argument& e) {
        throw engine::SettingsError(std::string("settings 'ads.*': ") + e.what());
    }
    return config;
}

void RegisterAdSdk(engine::Scene& scene, const engine::Settings& settings) {
    sdk::ads::AdNetworkConfig config = AdNetworkConfigFromSettings(settings);
    const bool reachable = settings.GetBool("ads.reachable", true);
    // Copies the default behaviour out of the configuration, so it must come before the move on
    // the next line.
    scene.services().Emplace<AdNetworkDefaults>(AdNetworkDefaults{config.defaultBehaviour});
    auto& network = scene.services().Emplace<sdk::ads::AdNetwork>(std::move(config));
    network.SetReachable(reachable);
    scene.GetOrAddSystem<AdNetworkSystem>();
}

void AdNetworkSystem::OnFrameStart(engine::Scene& scene) {
    auto* network = scene.services().Get<sdk::ads::AdNetwork>();
    const auto* input = scene.GetSystem<engine::Input>();
    // Without a usable screen size and density the network keeps the metrics it had. The negated
    // dpi test also stops NaN.
    if (!network || !input || input->screenWidth() <= 0 || input->screenHeight() <= 0 ||
        !(input->dpi() > 0.0f))
        return;
    const sdk::ads::ScreenMetrics screen{input->screenWidth(), input->screenHeight(), input->dpi()};
    if (!(network->screen() == screen)) network->SetScreen(screen);
}

// Passes the absolute time since startup, not the length of the frame.
void AdNetworkSystem::OnAfterUpdate(engine::Scene& scene) {
    if (auto* network = scene.services().Get<sdk::ads::AdNetwork>())
        network->AdvanceTime(scene.time().realtimeSinceStartup());
}

}  // namespace game

namespace game {

// Either source is enough: the network's own full-screen advert, or the manager's wait screen
// flag. With neither object present the answer is false.
bool AdNetworkSystem::CoversForeground(engine::Scene& scene) {
    const auto* network = scene.services().Get<sdk::ads::AdNetwork>();
    if (network && network->FullScreenOnTop()) return true;
    const AdMob_Manager* manager = AdMob_Manager::instance.Get();
    return manager && manager->isIntLoadingScreenActive;
}

}  // namespace game
