#pragma once
// --record: keeps every attempt at a level as a replay (its inputs per physics step, the car's track,
// what it started from, how it ended) and writes it when the attempt ends or the game quits. The file
// holds the last completed attempt, or the last attempt while none has been completed.

#include "engine/core/SceneSystem.h"
#include "game/replay/ReplayAttempt.h"
#include "game/replay/ReplayRun.h"
#include "game/vehicles/DrivingTape.h"

#include <filesystem>
#include <functional>
#include <string>

namespace engine {
class Scene;
}

namespace game {

class ReplayRecorder final : public engine::SceneSystem, public DrivingTape {
  public:
    ReplayRecorder(std::filesystem::path file, std::string gameVersion);

    // Adds a recorder to the scene: its system and the driving tape it listens on.
    static ReplayRecorder& Install(engine::Scene& scene, std::filesystem::path file, std::string gameVersion);

    // Called with each attempt as it ends, the write done (or failed), for the ghost's best run.
    std::function<void(const ReplayRun&)> onAttemptEnded;

    void Step(DrivingStep& step) override;
    void OnFixedStep(engine::Scene& scene, float deltaTime) override;
    void OnAfterUpdate(engine::Scene& scene) override;
    void OnShutdown(engine::Scene& scene) override;

    // Attempts written so far.
    int written() const { return _written; }

  private:
    void CheckEnded();
    void End(ReplayRun::End end);

    std::filesystem::path _file;
    std::string _gameVersion;
    ReplayAttempt _attempt;
    ReplayRun _run;
    bool _steppedNow = false;
    bool _keptCompleted = false;
    int _written = 0;
};

}  // namespace game
