#pragma once
// One level driven by the autopilot in a running game scene, and a fresh headless game to drive it in:
// the level is started through the level select's call, the car chosen as the garage chooses it, and
// the frames run until the autopilot is done.

#include "tools/autopilot/Autopilot.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Scene;
struct Runtime;
}  // namespace engine

namespace autopilot {

struct LevelRunOptions {
    int level = 1;
    std::optional<int> vehicle;  // the roster id to drive; none: the one selected
    // Drive the car the level's certain-car task asks for (swapped in at the start, as the garage would).
    bool requiredCar = false;
    Options drive;
    std::function<void(const std::string&)> onProgress;
};

// Starts the level and drives it to the end (finished or given up). runFrame runs one frame of the
// scene (a script's frame driver, or the scene's own). The autopilot's object stays in the scene until
// the next run, so its last result can still be read.
Result DriveLevel(engine::Scene& scene, const std::function<void()>& runFrame, const LevelRunOptions& options);

// The autopilot of the last or present run in this scene, or null.
Autopilot* CurrentAutopilot(engine::Scene& scene);
// Runs frames until the autopilot is done; its result (or why the run ended without one).
Result RunToEnd(Autopilot& pilot, const std::function<void()>& runFrame);
// Adds the autopilot for the level being played (replacing an earlier one); it starts on the next frame.
Autopilot& StartAutopilot(engine::Scene& scene, const Options& options);

// A headless game on the virtual clock with its own data folder (removed with it), offline, built from
// the shipped scene; prepare runs before the scene is built (a test registers its own templates there).
class HeadlessGame {
  public:
    explicit HeadlessGame(const std::function<void(engine::Scene&)>& prepare = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    engine::Scene& scene();
    engine::Runtime& runtime() { return *runtime_; }
    void RunFrame();

  private:
    std::filesystem::path dataDir_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Hands the car the roster id, unlocking it in this game's progress first: the validation drives every
// car from a fresh start. Returns false for an id the roster does not have.
bool UnlockAndSelect(int vehicle);

}  // namespace autopilot
