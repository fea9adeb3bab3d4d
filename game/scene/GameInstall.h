#pragma once
// The one hook through which the game joins a scene the engine runtime has set up: the outside-SDK
// stand-ins, the game's classes and the game's automation verbs (the managers are scene data).

namespace engine {
class AutomationRegistry;
class Scene;
class Settings;
}  // namespace engine

namespace game {

// Registers the SDK stand-ins from the settings (throws engine::SettingsError naming a bad key), ties
// the native bridge to the scene and, when the scene has an automation registry, adds the game's verbs.
// The managers, the platform's too, are objects of the scene's data (Scenes/Game, Game/Platform).
// Call once, before the scene starts.
void Install(engine::Scene& scene, const engine::Settings& settings);

// The game's automation verbs and state sections; Install calls it.
void RegisterGameAutomation(engine::Scene& scene, engine::AutomationRegistry& registry);

}  // namespace game
