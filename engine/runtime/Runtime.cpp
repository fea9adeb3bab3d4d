#include "engine/runtime/Runtime.h"

#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/CoreAutomation.h"
#include "engine/core/Log.h"
#include "engine/core/UrlOpener.h"
#include "engine/input/Input.h"
#include "engine/inputmap/InputMap.h"
#include "engine/inputmap/InputMapAutomation.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/Settings.h"
#include "engine/io/SqlitePreferences.h"
#include "engine/net/NetAutomation.h"
#include "engine/physics/PhysicsAutomation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenedata/SceneDataAutomation.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"

namespace engine {
namespace {

void OpenLogs(const RuntimeConfig& options, const std::filesystem::path& stateDir) {
    // Sinks already installed are dropped first; without this, a second runtime in the same
    // process would add to them and each line would be written twice.
    engine::Log::ClearSinks();
    engine::Log::AddSink(
        engine::Log::MakeStderrSink(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning));
    engine::Log::AddSink(engine::Log::MakeFileSink(stateDir / "checkpoint-drive.log"));
}

// assets/scene.json, then the user's file, then --set: each layer overrides the one before. The scene's
// file lists every setting: an unknown --set is refused, while a user file's unknown keys are only
// warned about, so a settings file from another version never stops the game.
std::shared_ptr<engine::Settings> LoadSettings(const RuntimeConfig& options, const Runtime& rt) {
    auto settings = std::make_shared<engine::Settings>();
    settings->LoadCatalogue(rt.assetsDir / "scene.json");
    if (options.configFile) {
        settings->LoadFile(*options.configFile);
    } else {
        settings->LoadFileIfPresent(rt.paths.Config() / "settings.json");
    }
    for (const auto& unknown : settings->UnknownKeys()) {
        engine::Log::Warning("settings file {}: unknown setting '{}' is ignored", unknown.source,
                             unknown.key);
    }
    for (const auto& assignment : options.settingOverrides) settings->Override(assignment);
    return settings;
}

// Real time drives only a windowed run that did not ask for the virtual clock; in that case
// rt.virtualClock stays null.
std::unique_ptr<engine::Clock> MakeClock(const RuntimeConfig& options, Runtime& rt) {
    if (!options.headless && !options.virtualClock) return std::make_unique<engine::SteadyClock>();
    // The step is in seconds: an fps of 50 gives 0.02, and zero or a negative fps falls back to
    // 60, which also rules out dividing by zero.
    auto clock = std::make_unique<engine::VirtualClock>(1.0 / (options.fps > 0 ? options.fps : 60));
    // The address is noted before ownership leaves through the return value, so this pointer must
    // not be used after the scene is gone.
    rt.virtualClock = clock.get();
    return clock;
}

// A positive setting, or a SettingsError naming the key: a zero or negative step would stop time.
float PositiveSetting(const engine::Settings& settings, const char* key, float fallback) {
    const float value = settings.GetFloat(key, fallback);
    // The comparison is negated so that NaN is refused too; testing value <= 0 would let it
    // through.
    if (!(value > 0.0f)) {
        throw engine::SettingsError(fmt::format("setting '{}' from {}: must be greater than 0, got {}", key,
                                                settings.SourceOf(key), value));
    }
    return value;
}

// The scene's current values serve as fallbacks, so a key without a setting changes nothing. A bad
// value throws with the earlier ones already applied.
void ApplyTimeSettings(const engine::Settings& settings, engine::Time& time) {
    time.SetFixedDeltaTime(PositiveSetting(settings, "time.fixedDeltaTime", time.fixedDeltaTime()));
    time.SetMaximumDeltaTime(PositiveSetting(settings, "time.maximumDeltaTime", time.maximumDeltaTime()));
    const int steps = settings.GetInt("time.maxFixedStepsPerFrame", time.maxFixedStepsPerFrame());
    if (steps < 1) {
        throw engine::SettingsError(
            fmt::format("setting 'time.maxFixedStepsPerFrame' from {}: must be at least 1, got {}",
                        settings.SourceOf("time.maxFixedStepsPerFrame"), steps));
    }
    time.SetMaxFixedStepsPerFrame(steps);
}

}  // namespace

// Moving a line changes the frame: with EventSystem ahead of Input, UI events would be handled
// before the input that feeds them.
void AddEngineSystems(Scene& scene) {
    scene.AddSystem<Input>();
    scene.AddSystem<EventSystem>();
    scene.AddSystem<PhysicsWorld>();
    scene.AddSystem<TweenSystem>();
    scene.AddSystem<InputMap>();
    AudioSystem::Install(scene);
}

void RegisterEngineAutomation(Scene& scene, AutomationRegistry& registry) {
    RegisterCoreAutomation(scene, registry);
    RegisterUiAutomation(scene, registry);
    RegisterPhysicsAutomation(scene, registry);
    RegisterAudioAutomation(scene, registry);
    RegisterInputMapAutomation(scene, registry);
    RegisterSceneDataAutomation(scene, registry);
    net::RegisterNetAutomation(scene, registry);
}

std::unique_ptr<Runtime> CreateRuntime(const RuntimeConfig& options) {
    auto rt =
        std::make_unique<Runtime>(Runtime{engine::Paths::Resolve(options.dataDir), {}, {}, {}, {}, {}, {}});
    rt->paths.EnsureData();
    rt->paths.EnsureConfig();
    rt->paths.EnsureCache();
    const auto& stateDir = rt->paths.EnsureState();
    OpenLogs(options, stateDir);
    engine::Log::Info("checkpoint-drive {} starting ({})", CD_VERSION,
                      options.headless ? "headless" : "window");

    rt->assetsDir = engine::FindAssetsDir();
    rt->settings = LoadSettings(options, *rt);
    // Opening the store never replaces an unreadable file: the error names it and the run stops. A
    // damaged one is kept aside and what still reads goes on in a fresh file.
    auto preferences =
        std::make_shared<engine::SqlitePreferences>(rt->paths.Data() / engine::kPreferencesFileName);
    if (!preferences->Recovery().empty()) engine::Log::Error("{}", preferences->Recovery());
    rt->preferences = std::move(preferences);

    rt->scene = std::make_unique<engine::Scene>(MakeClock(options, *rt));
    engine::Scene& scene = *rt->scene;
    ApplyTimeSettings(*rt->settings, scene.time());
    auto& services = scene.services();
    services.Set<engine::Settings>(rt->settings);
    services.Set<engine::Preferences>(rt->preferences);
    services.Emplace<engine::Paths>(rt->paths);
    // Nothing leaves the process until a window swaps in the system's opener.
    services.Set<engine::UrlOpener>(std::make_shared<engine::RecordedUrlOpener>());
    net::InstallWebClient(scene, *rt->settings);
    // Templates by asset path read the scene-data files under assets/.
    auto templates = std::make_shared<TemplateLoader>(rt->assetsDir);
    services.Set<TemplateLoader>(templates);
    UseTemplateFiles(scene, templates);
    rt->automation = &services.Emplace<engine::AutomationRegistry>();
    AddEngineSystems(scene);
    RegisterEngineAutomation(scene, *rt->automation);
    return rt;
}

}  // namespace engine
