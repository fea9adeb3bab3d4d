#pragma once
// Runs a Lua automation script against a headless scene on the virtual clock. The script drives the game
// with the verbs of the AutomationRegistry and the built-in ones documented in docs/automation.md.

#include <filesystem>
#include <string>

namespace engine {

class AutomationRegistry;
class Scene;
class VirtualClock;

struct ScriptResult {
    int exitCode = 0;     // 0 when the script ended normally, 1 on a failed expect or a Lua error
    std::string message;  // the failure, as "file:line: text", empty on success
};

class ScriptRunner {
  public:
    // The scene must run on the given virtual clock; the registry holds the scene's sections and verbs.
    ScriptRunner(Scene& scene, VirtualClock& clock, AutomationRegistry& registry);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Loads and runs the whole script; returns when it ends, fails or the scene asks to quit.
    ScriptResult RunFile(const std::filesystem::path& file);
    // Runs script text (tests); chunkName appears in error messages in place of a file name.
    ScriptResult RunString(const std::string& code, const std::string& chunkName = "script");

    struct Impl;  // the Lua state and the scene it drives

  private:
    Impl* impl_;
};

}  // namespace engine
