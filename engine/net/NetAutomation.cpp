/*
 * Ties the web client to a scene and to its automation. The client lives in the scene's services
 * under two types, and the verb and the state section look it up there on each call instead of
 * keeping a pointer, so they can be registered before a client is installed. Both lambdas hold the
 * scene by reference, so it must outlive their use.
 */
#include "engine/net/NetAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "engine/net/CurlWebClient.h"

#include <nlohmann/json.hpp>

namespace engine::net {

CurlWebClient& InstallWebClient(Scene& scene, const Settings& settings) {
    auto client = std::make_shared<CurlWebClient>(WebSettings::FromSettings(settings));
    // Both entries share one object: callers ask for the WebClient interface, while the automation
    // below needs the concrete type for SetReachable and Records.
    scene.services().Set<WebClient>(client);
    return scene.services().Set<CurlWebClient>(client);
}

void RegisterNetAutomation(Scene& scene, AutomationRegistry& registry) {
    registry.AddVerb("network_reachable",
                     "network_reachable(reachable): switches web requests on or off; off, each new one fails "
                     "at once as Unreachable",
                     [&scene](const VerbArgs& args) -> nlohmann::json {
                         auto* client = scene.services().Get<CurlWebClient>();
                         if (!client) args.Fail("this scene has no web client");
                         client->SetReachable(args.Bool(0));
                         return nullptr;
                     });
    registry.AddSection("network", [&scene]() -> nlohmann::json {
        const auto* client = scene.services().Get<CurlWebClient>();
        // Without a client the section is null.
        if (!client) return nullptr;
        nlohmann::json requests = nlohmann::json::array();
        for (const auto& record : client->Records()) {
            requests.push_back({{"id", record.id}, {"url", record.url}, {"outcome", record.outcome},
                                {"status", record.status}});
        }
        return {{"reachable", client->reachable()},
                {"in_flight", client->inFlight()},
                {"requests_made", client->requestsMade()},
                {"requests", std::move(requests)}};
    });
}

}  // namespace engine::net
