/*
 * Connects a running Desktop to the automation registry: one verb that queues a screenshot and one
 * state section that describes the window. Both lambdas hold the desktop by reference and read it
 * when called, so the figures are those of the moment of the query.
 */
#include "engine/platform/DesktopAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/platform/Desktop.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

void RegisterDesktopAutomation(AutomationRegistry& registry, Desktop& desktop) {
    registry.AddVerb("screenshot", "screenshot(path): writes the next drawn frame to path as PNG",
                     [&desktop](const VerbArgs& args) -> nlohmann::json {
                         const auto file =
                             std::filesystem::absolute(args.String(0, VerbArgs::Text::NonEmpty));
                         // This only queues the request. The path is returned before the file
                         // exists; a later Desktop::RunFrame writes it, and screenshotsOk() tells
                         // whether that worked.
                         desktop.RequestScreenshot(file);
                         return file.string();
                     });
    registry.AddSection("window", [&desktop]() {
        Window& w = desktop.window();
        const auto size = w.drawableSize();
        return nlohmann::json{{"width", size.x},
                              {"height", size.y},
                              {"fullscreen", w.fullscreen()},
                              {"vsync", w.vsync()},
                              {"renderer", w.rendererName()},
                              {"fps", desktop.fps()},
                              {"frames", desktop.framesPresented()}};
    });
}

}  // namespace engine
