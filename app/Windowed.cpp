/*
 * Opens a desktop window around an existing scene and drives it to its end. The window comes
 * first, then the desktop's automation verbs, then the scene's start; after that either the script
 * or the frame loop decides when frames run. Both paths shut the scene down before they check
 * whether the screenshots were written.
 */
#include "app/Windowed.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/Paths.h"
#include "engine/platform/Desktop.h"
#include "engine/platform/DesktopAutomation.h"

#include <chrono>
#include <cstdio>

namespace app {

int RunWindowed(engine::Scene& scene, const WindowOptions& options) {
    const auto opening = std::chrono::steady_clock::now();
    engine::DesktopConfig config;
    config.window.width = options.width;
    config.window.height = options.height;
    config.window.fullscreen = options.fullscreen;
    config.fps = options.fps;
    config.audio = !options.script;
    config.openUrls = !options.script;
    config.assetsDir = engine::FindAssetsDir();
    if (const auto* paths = scene.services().Get<engine::Paths>()) config.configDir = paths->Config();

    // On failure the scene has not been started, and the special code lets the caller fall back to
    // a headless run.
    auto opened = engine::Desktop::Open(scene, config);
    if (const auto* error = std::get_if<engine::WindowError>(&opened)) {
        std::fprintf(stderr, "checkpoint-drive: %s\n", error->message.c_str());
        engine::Log::Info("window: {}", error->message);
        return kNoDisplayExitCode;
    }
    engine::Desktop& desktop = *std::get<std::unique_ptr<engine::Desktop>>(opened);
    if (auto* registry = scene.services().Get<engine::AutomationRegistry>())
        engine::RegisterDesktopAutomation(*registry, desktop);

    scene.Start();
    if (options.script) {
        bool first = true;
        int code = options.script([&] {
            desktop.RunFrame();
            // The flag lives outside the lambda, so the hook runs after the first frame alone,
            // however many the script asks for.
            if (first && options.onFirstFrame) options.onFirstFrame();
            first = false;
        });
        scene.Shutdown();
        if (!desktop.screenshotsOk()) {
            std::fprintf(stderr,
                         "checkpoint-drive: a screenshot the script asked for could not be written\n");
            // A failed screenshot turns success into 1 but leaves a script's own failure code as
            // it is.
            if (code == 0) code = 1;
        }
        return code;
    }
    // With a screenshot but no frame count, the first frame is the one captured.
    const int frames = options.frames > 0 ? options.frames : (options.screenshotPath.empty() ? 0 : 1);
    for (int frame = 1; !scene.quitRequested(); ++frame) {
        // With frames at 3, the third pass is the last; with 0, last stays false and the loop runs
        // until a quit.
        const bool last = frames > 0 && frame >= frames;
        // Requested before the frame is run, since that frame is the one to capture.
        if (last && !options.screenshotPath.empty()) desktop.RequestScreenshot(options.screenshotPath);
        desktop.RunFrame();
        if (frame == 1) {
            const auto ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening);
            engine::Log::Info("window: first frame presented {:.0f} ms after opening", ms.count());
            if (options.onFirstFrame) options.onFirstFrame();
        }
        if (last) break;
    }
    scene.Shutdown();
    if (!desktop.screenshotsOk()) {
        std::fprintf(stderr, "checkpoint-drive: the screenshot %s could not be written\n",
                     options.screenshotPath.c_str());
        return 1;
    }
    return 0;
}

}  // namespace app
