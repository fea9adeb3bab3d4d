/*
 * Registers verbs and a state section whose lambdas hold the scene by reference, so the scene must
 * outlive their use through the registry. Nothing touches the scene at registration; each lambda
 * works on it when a script calls the verb or asks for the state.
 */
#include "engine/automation/CoreAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

#include <nlohmann/json.hpp>

namespace engine {

void RegisterCoreAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddVerb("set_time_scale", "set_time_scale(scale): 0 stops scaled time and fixed steps",
                     [&scene](const VerbArgs& args) -> nlohmann::json {
                         scene.time().SetTimeScale(args.Float(0, 0.0f, kMaxTimeScale));
                         return nullptr;
                     });
    // Taking the raw JSON array selects the Verb overload of AddVerb; the lambdas with a VerbArgs
    // parameter select the ArgsVerb one.
    registry.AddVerb("quit", "quit(): ends the run after this frame",
                     [&scene](const nlohmann::json&) -> nlohmann::json {
                         scene.Quit();
                         return nullptr;
                     });
    // active(path) gives the hierarchy's answer; a script that switched a parent off still needs to know
    // whether the object itself will come back on with it.
    registry.AddVerb("active_self", "active_self(path): whether the object itself is switched on, whatever its parents",
                     [&scene](const VerbArgs& args) -> nlohmann::json { return args.Object(0, scene).activeSelf(); });
    // Built anew for each state() call, so the numbers are current. Only root objects are listed
    // by name, with their activity in the hierarchy, while "objects" carries the scene's own
    // count.
    registry.AddSection("scene", [&scene]() {
        nlohmann::json roots = nlohmann::json::array();
        for (auto* root : scene.Roots()) {
            roots.push_back({{"name", root->name()}, {"active", root->activeInHierarchy()}});
        }
        return nlohmann::json{{"objects", scene.ObjectCount()},
                              {"roots", roots},
                              {"routines", scene.routines().Count()},
                              {"fixed_time", scene.time().fixedTime()}};
    });
}

}  // namespace engine
