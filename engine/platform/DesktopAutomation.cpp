/*
 * Exposes a running Desktop to automation scripts. One verb queues a screenshot, another drains
 * the recorded frame times, and the window section reports live state. The lambdas hold the
 * desktop by reference, so values are read at the moment of the call rather than at registration.
 */
#include "engine/platform/DesktopAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/platform/Desktop.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace engine {
namespace {

// A braced list whose elements are all pairs starting with a string becomes a JSON object, not an
// array.
nlohmann::json Json(const FrameTimes& t) {
    return {{"events", t.events}, {"scene", t.scene}, {"render", t.render}, {"present", t.present},
            {"total", t.total}};
}

}  // namespace

void RegisterDesktopAutomation(AutomationRegistry& registry, Desktop& desktop) {
    registry.AddVerb("screenshot", "screenshot(path): writes the next drawn frame to path as PNG",
                     [&desktop](const VerbArgs& args) -> nlohmann::json {
                         // Made absolute up front, so the path returned to the caller is exactly
                         // the one written later.
                         const auto file =
                             std::filesystem::absolute(args.String(0, VerbArgs::Text::NonEmpty));
                         // Only records the path: the file appears during a later RunFrame, and a
                         // second request before then replaces this one.
                         desktop.RequestScreenshot(file);
                         return file.string();
                     });
    registry.AddVerb("frame_times",
                     "frame_times(): the wall milliseconds of every frame drawn since the last call",
                     [&desktop](const VerbArgs&) -> nlohmann::json {
                         // Starts as an array so that no new frames gives [] rather than null.
                         nlohmann::json list = nlohmann::json::array();
                         for (const FrameTimes& t : desktop.TakeFrameHistory()) list.push_back(Json(t));
                         return list;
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
                              {"frames", desktop.framesPresented()},
                              {"frame_ms", Json(desktop.frameTimes())}};
    });
}

}  // namespace engine
