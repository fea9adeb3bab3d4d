#pragma once
// Everything a run of the game needs around the scene: directories, log files, settings, the
// preferences store, the clock and the automation registry, set up from the command line.

#include "app/Options.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"

#include <filesystem>
#include <memory>

namespace engine {
class AutomationRegistry;
class Preferences;
class Settings;
class VirtualClock;
}  // namespace engine

namespace app {

struct Runtime {
    engine::Paths paths;
    std::filesystem::path assetsDir;
    std::shared_ptr<engine::Settings> settings;
    std::shared_ptr<engine::Preferences> preferences;
    std::unique_ptr<engine::Scene> scene;
    engine::VirtualClock* virtualClock = nullptr;  // set for headless runs
    engine::AutomationRegistry* automation = nullptr;
};

// Builds the runtime. Throws std::runtime_error with a message for the player when the settings are
// malformed or the preferences store cannot be opened (the store file is left untouched).
std::unique_ptr<Runtime> CreateRuntime(const Options& options, bool headless);

}  // namespace app
