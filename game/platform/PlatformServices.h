#pragma once
// Sets up the platform services of a scene: the outside-SDK stand-ins in the scene's services (from
// settings) and the native bridge tied to the scene, before the scene data adds the managers.

#include <filesystem>
#include <string_view>

namespace engine {
class GameObject;
class Scene;
class Settings;
}  // namespace engine

namespace sdk {
struct AnalyticsConfig;
struct AndroidConfig;
}  // namespace sdk

namespace game {

class FirebaseManager;

// The analytics service stand-in as the settings "analytics.*" describe it, recording to
// stateDir/analytics.jsonl (no file when stateDir is empty) on a clock driven by the frames. Throws
// engine::SettingsError naming the key for a bad value.
sdk::AnalyticsConfig AnalyticsConfigFromSettings(const engine::Settings& settings,
                                                 const std::filesystem::path& stateDir);

// The Android host stand-in as the settings "android.*" describe it, with the data directory (install
// time) and the --launch-extras text. Throws engine::SettingsError naming the key for a bad value.
sdk::AndroidConfig AndroidConfigFromSettings(const engine::Settings& settings,
                                             const std::filesystem::path& dataDir,
                                             std::string_view launchExtras);

// Creates sdk::AnalyticsService and sdk::AndroidHost from the settings and registers them in the scene's
// services, their log lines going to the engine's log. Throws engine::SettingsError or
// sdk::LaunchExtrasError for bad input. Call before AddPlatformServices.
void RegisterPlatformSdks(engine::Scene& scene, const engine::Settings& settings,
                          const std::filesystem::path& stateDir, const std::filesystem::path& dataDir,
                          std::string_view launchExtras);

// Ties JarLoader to scene ("android.bridgeLogging" turns its debug log on) and adds the system that
// drives the stand-ins' clocks. Call before the scene's objects are built: the managers themselves
// (FirebaseManager, JarLoader) are objects of the scene data (Game/Platform).
void UsePlatformScene(engine::Scene& scene);

// For scenes built in code (tests, benchmarks): UsePlatformScene, then FirebaseManager (which adds the
// analytics and messaging managers and reads the "analytics.*" overrides when it wakes) on host.
FirebaseManager& AddPlatformServices(engine::GameObject& host);

}  // namespace game
