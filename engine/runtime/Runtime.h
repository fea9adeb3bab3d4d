#pragma once
// Everything a run needs around the scene: directories, log files, settings, the preferences store, the
// clock, the engine's systems in their frame order and its automation. The game adds its own on top
// (game::Install); the app only chooses the scene and how to run it.

#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/runtime/RuntimeConfig.h"

#include <filesystem>
#include <memory>

namespace engine {

class AutomationRegistry;
class Preferences;
class Settings;
class VirtualClock;

struct Runtime {
    Paths paths;
    std::filesystem::path assetsDir;
    std::shared_ptr<Settings> settings;
    std::shared_ptr<Preferences> preferences;
    std::unique_ptr<Scene> scene;
    VirtualClock* virtualClock = nullptr;  // set for runs on the virtual clock (headless, scripts)
    AutomationRegistry* automation = nullptr;
};

// Builds the runtime. Throws std::runtime_error with a message for the player when the settings are
// malformed (or --set names a key assets/scene.json does not list), or the preferences store cannot be
// opened or is refused, another copy of the game holding it among the reasons (the store file is left
// untouched). Unknown keys of the user's settings file are only warned about in the log.
std::unique_ptr<Runtime> CreateRuntime(const RuntimeConfig& config);

// The engine's systems, in the order they run within each phase of a frame (input before the UI events
// it feeds; audio silent until a window swaps in a real backend).
void AddEngineSystems(Scene& scene);

// The scene, UI, physics, audio and input-map verbs and state sections.
void RegisterEngineAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
