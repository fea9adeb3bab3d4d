#include "game/platform/PlatformServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/JarLoader.h"
#include "game/platform/PlatformClockSystem.h"
#include "sdk/analytics/AnalyticsService.h"
#include "sdk/android/AndroidHost.h"

#include <memory>
#include <string>

namespace game {

sdk::AnalyticsConfig AnalyticsConfigFromSettings(const engine::Settings& settings,
                                                 const std::filesystem::path& stateDir) {
    // Every default is the config's own field.
    sdk::AnalyticsConfig config;
    // The default goes through text as well: it is written out with ToString and parsed again
    // below, so a missing setting and a given one take the same path. ToString and the parser must
    // therefore agree on each name.
    const std::string status =
        settings.GetString("analytics.dependencyStatus", sdk::ToString(config.dependencyStatus));
    const auto parsed = sdk::ParseDependencyStatus(status);
    if (!parsed) {
        throw engine::SettingsError("setting 'analytics.dependencyStatus': unknown status '" + status +
                                    "' (one of " + sdk::DependencyStatusNames() + ")");
    }
    config.dependencyStatus = *parsed;
    // Not limited to 0 or more as the task delay is: the analytics_dependency verb gives a
    // negative delay the meaning that the check is held.
    config.dependencyDelaySeconds =
        settings.GetDouble("analytics.dependencyDelay", config.dependencyDelaySeconds);
    config.taskDelaySeconds = settings.GetDouble("analytics.taskDelay", config.taskDelaySeconds);
    // Written as a negated comparison so that NaN is refused too: NaN >= 0 is false, while a plain
    // test for < 0 would let it through.
    if (!(config.taskDelaySeconds >= 0.0)) {
        throw engine::SettingsError("setting 'analytics.taskDelay': must be 0 or more seconds, got " +
                                    std::to_string(config.taskDelaySeconds));
    }
    const std::string outcome =
        settings.GetString("analytics.topicOutcome", sdk::ToString(config.topicOutcome.outcome));
    const auto parsedOutcome = sdk::ParseTaskOutcome(outcome);
    if (!parsedOutcome) {
        throw engine::SettingsError("setting 'analytics.topicOutcome': unknown outcome '" + outcome +
                                    "' (succeeded, failed or cancelled)");
    }
    config.topicOutcome.outcome = *parsedOutcome;
    config.topicOutcome.error.message =
        settings.GetString("analytics.topicError", config.topicOutcome.error.message);
    config.installationId = settings.GetString("analytics.installationId", config.installationId);
    // Read as a signed int and checked before the cast, because -1 turned into size_t would become
    // an enormous capacity.
    const int capacity = settings.GetInt("analytics.memoryCapacity", static_cast<int>(config.memoryCapacity));
    if (capacity < 1) {
        throw engine::SettingsError("setting 'analytics.memoryCapacity': must be at least 1, got " +
                                    std::to_string(capacity));
    }
    config.memoryCapacity = static_cast<std::size_t>(capacity);
    if (!stateDir.empty()) config.recordFile = stateDir / "analytics.jsonl";
    // Time for the service then comes from PlatformClockSystem, frame by frame, and not from the
    // wall clock.
    config.drivenClock = true;
    config.log = [](sdk::ServiceLogLevel level, std::string_view line) {
        // Depends on the log levels being ordered by severity; whatever ranks below Error is
        // logged as Info.
        if (level >= sdk::ServiceLogLevel::Error) {
            engine::Log::Error("analytics service: {}", line);
        } else {
            engine::Log::Info("analytics service: {}", line);
        }
    };
    return config;
}

sdk::AndroidConfig AndroidConfigFromSettings(const engine::Settings& settings,
                                             const std::filesystem::path& dataDir,
                                             std::string_view launchExtras) {
    // Every default is the config's own field.
    sdk::AndroidConfig config;
    config.coreLibraryMissing = settings.GetBool("android.coreLibraryMissing", config.coreLibraryMissing);
    config.attachFails = settings.GetBool("android.attachFails", config.attachFails);
    config.packageName = settings.GetString("android.packageName", config.packageName);
    config.installedPackages = settings.GetStringList("android.installedPackages", config.installedPackages);
    config.density = settings.GetInt("android.density", config.density);
    config.screenDpi = settings.GetFloat("android.screenDpi", config.screenDpi);
    // Refuses 0, negative values and NaN, again by negating the comparison.
    if (!(config.screenDpi > 0.0f)) {
        throw engine::SettingsError("setting 'android.screenDpi': must be above 0, got " +
                                    std::to_string(config.screenDpi));
    }
    config.badPermissions = settings.GetBool("android.badPermissions", config.badPermissions);
    config.runId = settings.GetInt("android.runId", config.runId);
    config.dataDir = dataDir;
    // Copied into a string of its own, so the config does not depend on the caller's buffer after
    // this returns.
    config.launchExtras = std::string(launchExtras);
    config.log = [](std::string_view line) { engine::Log::Info("device: {}", line); };
    return config;
}

void RegisterPlatformSdks(engine::Scene& scene, const engine::Settings& settings,
                          const std::filesystem::path& stateDir, const std::filesystem::path& dataDir,
                          std::string_view launchExtras) {
    // The analytics service is registered before the Android settings are read. If those throw,
    // the scene already holds the analytics service, so the caller should treat the scene's setup
    // as failed as a whole.
    scene.services().Emplace<sdk::AnalyticsService>(AnalyticsConfigFromSettings(settings, stateDir));
    scene.services().Emplace<sdk::AndroidHost>(AndroidConfigFromSettings(settings, dataDir, launchExtras));
}

void UsePlatformScene(engine::Scene& scene) {
    JarLoader::UseScene(scene);
    // The flag outlives scenes: each scene starts with it off unless the run asks; a JarLoader of the
    // scene data may turn it on when it wakes.
    const auto* settings = scene.services().Get<engine::Settings>();
    // Without settings in the scene the flag is simply off.
    JarLoader::LoggingEnabled = settings && settings->GetBool("android.bridgeLogging", false);
    // Get-or-add keeps a single clock system when this runs twice for a scene; a second one would
    // move the clocks on twice per frame.
    scene.GetOrAddSystem<PlatformClockSystem>();
}

FirebaseManager& AddPlatformServices(engine::GameObject& host) {
    // Done before the manager is added, so that the bridge and the clock system are there by the
    // time it wakes.
    UsePlatformScene(host.scene());
    return host.AddComponent<FirebaseManager>();
}

}  // namespace game
