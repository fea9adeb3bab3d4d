#include "engine/platform/DesktopAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/platform/Desktop.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {

void RegisterDesktopAutomation(AutomationRegistry& registry, Desktop& desktop) {
    registry.AddVerb("screenshot", "screenshot(path): writes the next drawn frame to path as PNG",
                     [&desktop](const nlohmann::json& args) -> nlohmann::json {
                         if (args.empty() || !args[0].is_string() || args[0].get<std::string>().empty())
                             throw AutomationError("screenshot(path) needs a file name");
                         const auto file = std::filesystem::absolute(args[0].get<std::string>());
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
