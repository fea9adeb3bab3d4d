#pragma once
// Runs a Lua automation script against a scene on the virtual clock. The script drives the game with the
// verbs of the AutomationRegistry and the built-in ones documented in docs/automation.md. How a frame is
// run is the caller's choice: headless, the scene's own RunFrame; in a window, the desktop's, which also
// polls events and draws.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

class AutomationRegistry;
class Scene;
class VirtualClock;

// Bounds of the waiting built-ins: frames(n) takes at most this many frames, seconds(s) and the timeout
// of wait_until at most this many seconds.
inline constexpr std::int64_t kMaxScriptFrames = 100'000'000;
inline constexpr double kMaxScriptSeconds = 1'000'000.0;

struct ScriptOptions {
    // Runs one frame; empty: the registry's frame driver if it has one, else the scene's RunFrame.
    std::function<void()> runFrame;
    // The most frames the script may run, its own and its verbs' (0: no limit). The frame past it stops
    // the script with exit code 1, whatever catches errors in the script.
    std::int64_t maxFrames = 0;
};

struct ScriptResult {
    int exitCode = 0;     // 0 when the script ended normally or quit, 1 on a failure or the frame limit
    std::string message;  // the failure, as "file:line: text" and a traceback, empty on success
};

class ScriptRunner {
  public:
    // The scene must run on the given virtual clock; the registry holds the scene's sections and verbs
    // (its frame driver is this runner's while the runner lives).
    ScriptRunner(Scene& scene, VirtualClock& clock, AutomationRegistry& registry, ScriptOptions options = {});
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
