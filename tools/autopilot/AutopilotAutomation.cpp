/*
 * Lets scripts start the autopilot and read how it is doing. A call's options are checked into a
 * Call first, then the verb either starts a pilot in the level being played or has DriveLevel load
 * one. When asked to wait, the verb runs the scene's frames itself until the run ends and returns
 * the result as JSON; otherwise it returns at once and the state section is where progress and
 * result are read. Both sides meet in the scene's current autopilot, which StartAutopilot sets and
 * CurrentAutopilot finds.
 */
#include "tools/autopilot/AutopilotAutomation.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "game/gameplay/LevelManager.h"
#include "tools/autopilot/LevelRun.h"
#include "tools/autopilot/Validation.h"

#include <nlohmann/json.hpp>

namespace autopilot {
namespace {

using nlohmann::json;

constexpr const char* kUsage =
    "autopilot([options]): drive a level like a player; options {level = n (default: the level being played), "
    "collect = \"route\"|\"all\", vehicle = id, timeout = seconds, wait = true}; returns the result";

// The options of one call after checking. An unset level means the level being played, and an
// unset vehicle leaves the selected car alone.
struct Call {
    std::optional<int> level;
    std::optional<int> vehicle;
    Options drive;
    bool wait = true;
};

Call ReadOptions(const engine::VerbArgs& args) {
    Call call;
    if (!args.Has(0)) return call;
    const json& options = args.Value(0);
    // Throws, so the code after a failed check never runs and the value reads below can rely on
    // the type tested just before them.
    const auto fail = [&](const std::string& what) { throw engine::AutomationError(args.signature() + ": " + what); };
    if (!options.is_object()) fail("options must be a table, not " + options.dump());
    for (const auto& [key, value] : options.items()) {
        // The two keys share a check but not a lower bound: level = 0 is refused, while vehicle =
        // 0 is the first car in the roster.
        if (key == "level" || key == "vehicle") {
            if (!value.is_number_integer() || value.get<int>() < (key == "level" ? 1 : 0))
                fail(key + " must be a whole number" + (key == "level" ? " from 1" : " from 0") + ", not " + value.dump());
            (key == "level" ? call.level : call.vehicle) = value.get<int>();
        } else if (key == "collect") {
            if (value == "route") call.drive.collect = Collect::Route;
            else if (value == "all") call.drive.collect = Collect::All;
            else fail("collect must be \"route\" or \"all\", not " + value.dump());
        } else if (key == "timeout") {
            if (!value.is_number() || value.get<double>() <= 0.0) fail("timeout must be a positive number of seconds");
            call.drive.timeout = value.get<float>();
        } else if (key == "wait") {
            if (!value.is_boolean()) fail("wait must be true or false");
            call.wait = value.get<bool>();
        } else {
            // Unknown keys are errors, so a misspelt option cannot quietly fall back to its
            // default.
            fail("unknown option " + key + " (level, collect, vehicle, timeout, wait)");
        }
    }
    return call;
}

// The result is included while the run is still going, so its counts are those so far; running
// tells whether they are final.
json Section(engine::Scene& scene) {
    const Autopilot* pilot = CurrentAutopilot(scene);
    if (!pilot) return json{{"present", false}};
    const game::LevelManager* levels = game::LevelManager::Instance.Get();
    json out{{"present", true},
             {"running", !pilot->done()},
             {"phase", pilot->phase()},
             {"waypoint", pilot->waypoint()},
             {"waypoints", pilot->waypoints()},
             {"collect", pilot->options.collect == Collect::All ? "all" : "route"}};
    out["result"] = ResultJson(levels ? levels->selectedLevelId : 0, pilot->result());
    return out;
}

}  // namespace

void RegisterAutopilotAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    // The scene and the registry are captured by reference, so both must outlive the registered
    // verb and section.
    registry.AddVerb("autopilot", kUsage, [&scene, &registry](const engine::VerbArgs& args) {
        const Call call = ReadOptions(args);
        // Frames go through the registry rather than straight to the scene while the verb waits.
        const auto frame = [&scene, &registry] { registry.RunFrame(scene); };
        const game::LevelManager* levels = game::LevelManager::Instance.Get();
        if (!levels) throw engine::AutomationError(args.signature() + ": the scene has no level manager");
        if (!call.level && !levels->isLevelInProgress)
            throw engine::AutomationError(args.signature() + ": no level is being played; name one with level = n");
        // The car is chosen before any pilot starts or level loads, which is why run.vehicle is
        // left unset further down.
        if (call.vehicle && !UnlockAndSelect(*call.vehicle))
            throw engine::AutomationError(args.signature() + ": the roster has no vehicle " + std::to_string(*call.vehicle));
        // Loading a level takes many frames, and this path runs none, so it accepts only a level
        // already in progress.
        if (!call.wait) {
            if (call.level) throw engine::AutomationError(args.signature() + ": wait = false drives the level being played; start it first");
            StartAutopilot(scene, call.drive);
            return json();
        }
        if (call.level) {
            LevelRunOptions run;
            run.level = *call.level;
            run.drive = call.drive;
            return ResultJson(run.level, DriveLevel(scene, frame, run));
        }
        return ResultJson(levels->selectedLevelId, RunToEnd(StartAutopilot(scene, call.drive), frame));
    });
    registry.AddSection("autopilot", [&scene] { return Section(scene); });
}

void Install(engine::Scene& scene) {
    if (auto* registry = scene.services().Get<engine::AutomationRegistry>()) RegisterAutopilotAutomation(scene, *registry);
}

}  // namespace autopilot
