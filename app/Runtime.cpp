/*
 * Assembles a run in order of dependency: directories, log, settings, preferences, clock, scene,
 * services, systems and finally automation verbs. Settings and preferences are shared between the
 * Runtime and the scene's services. The virtualClock and automation pointers do not own what they
 * point at; those objects belong to the scene, so the pointers are good only while the scene
 * lives.
 */
#include "app/Runtime.h"

#include "app/CoreAutomation.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/audio/AudioAutomation.h"
#include "engine/audio/AudioSystem.h"
#include "engine/controls/Controls.h"
#include "engine/controls/ControlsAutomation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/Settings.h"
#include "engine/io/SqlitePreferences.h"
#include "engine/physics/PhysicsAutomation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"
#include "game/platform/PlatformAutomation.h"
#include "game/platform/PlatformServices.h"
#include "sdk/android/AndroidHost.h"

namespace app {

std::unique_ptr<Runtime> CreateRuntime(const Options& options, bool headless) {
    auto rt = std::make_unique<Runtime>(Runtime{engine::Paths::Resolve(options.dataDir), {}, {}, {}, {}, {}, {}});
    rt->paths.EnsureData();
    rt->paths.EnsureConfig();
    rt->paths.EnsureCache();
    const auto& stateDir = rt->paths.EnsureState();

    // Drops sinks added earlier in the process, so that a warning is not printed twice on stderr.
    engine::Log::ClearSinks();
    engine::Log::AddSink(engine::Log::MakeStderrSink(options.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning));
    engine::Log::AddSink(engine::Log::MakeFileSink(stateDir / "checkpoint-drive.log"));
    engine::Log::Info("checkpoint-drive {} starting ({})", CD_VERSION, headless ? "headless" : "window");

    rt->assetsDir = engine::FindAssetsDir();
    rt->settings = std::make_shared<engine::Settings>();
    // Settings are applied in layers: the scene.json of the assets, then one user file, then the
    // --set assignments in command-line order. A --config file takes the place of settings.json
    // and is not combined with it.
    rt->settings->LoadFileIfPresent(rt->assetsDir / "scene.json");
    if (options.config) {
        rt->settings->LoadFile(*options.config);
    } else {
        rt->settings->LoadFileIfPresent(rt->paths.Config() / "settings.json");
    }
    for (const auto& assignment : options.settings) rt->settings->Override(assignment);

    rt->preferences = std::make_shared<engine::SqlitePreferences>(rt->paths.Data() / engine::kPreferencesFileName);

    std::unique_ptr<engine::Clock> clock;
    if (headless) {
        // The step is fixed: 60 fps gives 1/60 s, about 16.7 ms, per frame. An fps of 0 means
        // uncapped for a window, but here it would divide by zero, so it falls back to 60.
        auto vc = std::make_unique<engine::VirtualClock>(1.0 / (options.fps > 0 ? options.fps : 60));
        // The raw pointer has to be taken before the move, which leaves vc null.
        rt->virtualClock = vc.get();
        clock = std::move(vc);
    } else {
        clock = std::make_unique<engine::SteadyClock>();
    }
    rt->scene = std::make_unique<engine::Scene>(std::move(clock));
    engine::Time& time = rt->scene->time();
    // With the defaults, a fixed step of 0.02 s means 50 steps per second. A frame of the maximum
    // 1/3 s would span 16 whole steps, so the limit of 8 steps is the tighter of the two.
    time.SetFixedDeltaTime(rt->settings->GetFloat("time.fixedDeltaTime", 0.02f));
    time.SetMaximumDeltaTime(rt->settings->GetFloat("time.maximumDeltaTime", 1.0f / 3.0f));
    time.SetMaxFixedStepsPerFrame(rt->settings->GetInt("time.maxFixedStepsPerFrame", 8));
    auto& services = rt->scene->services();
    services.Set<engine::Settings>(rt->settings);
    services.Set<engine::Preferences>(rt->preferences);
    services.Emplace<engine::Paths>(rt->paths);
    // Created ahead of the systems and the platform setup; the Register calls at the end fill it.
    rt->automation = &services.Emplace<engine::AutomationRegistry>();

    // Systems run in this order within each frame phase: input before the UI events it feeds.
    auto& input = rt->scene->AddSystem<engine::Input>();
    rt->scene->AddSystem<engine::EventSystem>();
    rt->scene->AddSystem<engine::PhysicsWorld>();
    rt->scene->AddSystem<engine::TweenSystem>();
    rt->scene->AddSystem<engine::Controls>();
    engine::AudioSystem::Install(*rt->scene);  // silent; the window swaps in SDL_mixer

    // The stand-ins for the analytics service and the Android host, read by the platform managers.
    game::RegisterPlatformSdks(*rt->scene, *rt->settings, stateDir, rt->paths.Data(), options.launchExtras);
    if (auto* host = services.Get<sdk::AndroidHost>()) {
        // The source is a callback, so the dpi is read from Input when it is asked for and not
        // fixed now. It holds a reference to a system of this scene and must not be called after
        // the scene is gone.
        host->device().SetScreenDpiSource([&input] { return input.dpi(); });
    }

    // Verbs are registered last, when the systems and platform services they are named for have
    // been added.
    RegisterCoreAutomation(*rt->scene, *rt->automation);
    engine::RegisterUiAutomation(*rt->scene, *rt->automation);
    engine::RegisterPhysicsAutomation(*rt->scene, *rt->automation);
    engine::RegisterAudioAutomation(*rt->scene, *rt->automation);
    engine::RegisterControlsAutomation(*rt->scene, *rt->automation);
    game::RegisterPlatformAutomation(*rt->scene, *rt->automation);
    return rt;
}

}  // namespace app
