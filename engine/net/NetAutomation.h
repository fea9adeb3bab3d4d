#pragma once
// The network's place in a scene: the web client as its service, the network_reachable verb and
// state().network (docs/automation.md).

namespace engine {
class AutomationRegistry;
class Scene;
class Settings;
}  // namespace engine

namespace engine::net {

class CurlWebClient;

// Puts a CurlWebClient made from the "net.*" settings in scene.services(), as WebClient and as itself.
// Throws SettingsError for a setting out of range.
CurlWebClient& InstallWebClient(Scene& scene, const Settings& settings);
void RegisterNetAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine::net
