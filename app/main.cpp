// checkpoint-drive: the game in a window, or headless on a virtual clock (demo run or Lua script).

#include "app/AssetTools.h"
#include "app/Measure.h"
#include "app/Options.h"
#include "app/ReplayCommand.h"
#include "app/Scenes.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/runtime/Runtime.h"
#include "game/core/DeveloperPassword.h"
#include "game/replay/ReplayRecorder.h"
#include "game/scene/GameInstall.h"
#include "tools/autopilot/AutopilotAutomation.h"
#include "tools/autopilot/Validation.h"

#ifdef CD_HAVE_WINDOW
#include "app/Windowed.h"
#endif

#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <string>
#include <utility>

namespace {

// Used when --frames is 0: at the default 60 virtual frames per second this is 10 seconds.
constexpr int kHeadlessDemoFrames = 600;

engine::RuntimeConfig RuntimeConfigOf(const app::Options& options, bool headless) {
    engine::RuntimeConfig config;
    config.headless = headless;
    config.virtualClock = options.script.has_value();  // scripts stay deterministic in a window too
    config.fps = options.fps;
    config.dataDir = options.dataDir;
    config.configFile = options.config;
    config.settingOverrides = options.settings;
    // Passed on as one more setting override, placed after those of --set; an empty value adds
    // none.
    if (!options.launchExtras.empty())
        config.settingOverrides.push_back("android.launchExtras=" + options.launchExtras);
    config.verbose = options.verbose;
    return config;
}

// The runtime with the game installed and the chosen scene built.
std::unique_ptr<engine::Runtime> Build(const app::Options& options, bool headless) {
    auto rt = engine::CreateRuntime(RuntimeConfigOf(options, headless));
    // The scene's build function expects a runtime that already has the game installed, so both
    // installs come before it.
    game::Install(*rt->scene, *rt->settings);
    autopilot::Install(*rt->scene);
    const app::SceneChoice* scene =
        app::FindScene(options.scene.empty() ? app::DefaultSceneName() : options.scene);
    scene->build(*rt);
    // ParseOptions refuses --record together with --replay, so a run being replayed is not
    // recorded again.
    if (options.record) game::ReplayRecorder::Of(*rt->scene).RecordTo(*options.record);
    return rt;
}

// Runs the script of --script with frames from runFrame (empty: the scene's own, headless), bounded
// by --frames.
int RunScript(engine::Runtime& rt, const app::Options& options, std::function<void()> runFrame) {
    // Call this only with --script given: the script path is dereferenced unchecked, and
    // RuntimeConfigOf asks for the virtual clock on account of the script, in a window too.
    engine::ScriptRunner runner(*rt.scene, *rt.virtualClock, *rt.automation,
                                engine::ScriptOptions{std::move(runFrame), options.frames});
    const auto result = runner.RunFile(*options.script);
    if (result.exitCode != 0) std::fprintf(stderr, "%s\n", result.message.c_str());
    return result.exitCode;
}

int RunHeadless(const app::Options& options) {
    auto rt = Build(options, /*headless=*/true);
    engine::Scene& scene = *rt->scene;
    int exitCode = 0;
    if (options.script) {
        // Left empty unless measuring, so that the runner uses the scene's own frames. The
        // measuring version keeps its flag inside the lambda; std::exchange yields true once, so
        // the time is printed after the first frame and not again.
        std::function<void()> frame;
        if (options.measure) {
            frame = [&scene, first = true]() mutable {
                scene.RunFrame();
                if (std::exchange(first, false)) app::PrintFirstFrame("headless");
            };
        }
        exitCode = RunScript(*rt, options, frame);
    } else {
        const int frames = options.frames > 0 ? options.frames : kHeadlessDemoFrames;
        // A quit request can end the run before the count is reached, which is why the summary
        // prints the scene's own frame count.
        for (int i = 0; i < frames && !scene.quitRequested(); ++i) {
            scene.RunFrame();
            if (i == 0 && options.measure) app::PrintFirstFrame("headless");
        }
        std::printf("headless run: %lld frames (%.1f s on the virtual clock); no window was opened\n",
                    static_cast<long long>(scene.time().frameCount()), scene.time().realtimeSinceStartup());
    }
    scene.Shutdown();
    return exitCode;
}

// --hash-password: the settings keep only the hash, so the password itself never lands in a file.
int HashPassword() {
    std::string password;
    std::getline(std::cin, password);
    // Input with Windows line ends leaves a '\r' after getline. Without this step "abc\r" would be
    // hashed instead of "abc", and the typed password would not match.
    if (!password.empty() && password.back() == '\r') password.pop_back();
    if (password.empty()) {
        std::fprintf(stderr, "checkpoint-drive: --hash-password: no password on the first line of stdin\n");
        return 2;
    }
    // Run calls this function before its own try block, so an exception from hashing has to be
    // caught here.
    try {
        std::printf("%s=%s\n", std::string(game::DeveloperPassword::kSettingKey).c_str(),
                    game::DeveloperPassword::Hash(password).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "checkpoint-drive: --hash-password: %s\n", e.what());
        return 1;
    }
    return 0;
}

// The order of the tests is the precedence of the modes: with both --validate-assets and
// --print-schema, only the assets are checked. The first three modes return before the log sink is
// added and without building a runtime here.
int Run(const app::Options& options) {
    if (options.validateAssets) return app::ValidateAssets();
    if (options.printSchema) return app::PrintSchema();
    if (options.hashPassword) return HashPassword();
    // Until the runtime sets up its own sinks, errors still reach the terminal.
    engine::Log::AddSink(engine::Log::MakeStderrSink(engine::LogLevel::Warning));
    try {
        if (options.validateLevels) {
            autopilot::ValidationOptions validation;
            validation.vehicle = options.vehicle;
            validation.allTasks = options.allTasks;
            validation.json = options.json;
            return autopilot::ValidateLevels(validation);
        }
        if (options.autopilotDemo) return autopilot::RunDemo();
        // Tested before headless, because --replay leaves that field alone; the lambda forces a
        // headless build instead.
        if (options.replay)
            return app::RunReplay(options, [](const app::Options& o) { return Build(o, /*headless=*/true); });
        if (!options.headless) {
#ifdef CD_HAVE_WINDOW
            // Belongs to this block, so when no display opens it is destroyed before RunHeadless
            // builds a second runtime from the same options.
            auto rt = Build(options, /*headless=*/false);
            app::WindowOptions window;
            window.fullscreen = options.fullscreen;
            window.width = options.width;
            window.height = options.height;
            window.fps = options.fps;
            window.frames = options.frames;
            if (options.screenshot) window.screenshotPath = options.screenshot->string();
            if (options.script) {
                // Captures the runtime and options by reference, which holds because RunWindowed
                // is called while both are in scope. Passing runFrame on makes the script's frames
                // go through the window.
                window.script = [&](const std::function<void()>& runFrame) {
                    return RunScript(*rt, options, runFrame);
                };
            }
            if (options.measure) window.onFirstFrame = [] { app::PrintFirstFrame("window"); };
            const int code = app::RunWindowed(*rt->scene, window);
            // Any other code is the final result of the windowed run.
            if (code != app::kNoDisplayExitCode) return code;
            // A script gets here only with --window, so the missing display is reported as a
            // failure. Without a script the run goes on headless below.
            if (options.script) {
                std::fprintf(stderr,
                             "checkpoint-drive: --window needs a display; without --window the script "
                             "runs headless\n");
                return code;
            }
            std::fprintf(stderr,
                         "checkpoint-drive: no display could be opened; running headless instead\n");
#else
            // As above, a script that is not headless means --window was asked for, so this is a
            // usage error and not a reason to fall back.
            if (options.script) {
                std::fprintf(stderr, "checkpoint-drive: this build has no window for --window\n");
                return 2;
            }
            std::fprintf(stderr,
                         "checkpoint-drive: this build has no window; running headless instead\n");
#endif
        }
        return RunHeadless(options);
    } catch (const std::exception& e) {
        engine::Log::Error("checkpoint-drive: {}", e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto parsed = app::ParseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    const int code = Run(*parsed.options);
    // Run has released its runtime by now, but the figure is the process's peak, so that memory
    // still counts. It is printed whatever the exit code, though not after --help or a usage
    // error, which return earlier.
    if (parsed.options->measure) app::PrintPeakMemory();
    return code;
}
