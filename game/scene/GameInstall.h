#pragma once
// The one hook through which the game joins a scene the engine runtime has set up: the outside-SDK
// stand-ins, the game's managers and the game's automation verbs.

namespace engine {
class AutomationRegistry;
class Scene;
class Settings;
}  // namespace engine

namespace game {

// Registers the SDK stand-ins from the settings (throws engine::SettingsError naming a bad key), adds
// the game's managers to the scene and, when the scene has an automation registry, the game's verbs.
// Call once, before the scene starts.
void Install(engine::Scene& scene, const engine::Settings& settings);

// The game's automation verbs and state sections; Install calls it.
void RegisterGameAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
