#pragma once
// Follows every attempt at a level and keeps it as a replay (its inputs per physics step, the car's
// track, what it started from, how it ended). The scene has one; what wants the runs listens: the best
// runs for the ghost, and --record's file, which holds the last completed attempt (or the last attempt
// while none has been completed), written when an attempt ends or the game quits.

#include "engine/core/SceneSystem.h"
#include "game/replay/ReplayAttempt.h"
#include "game/replay/ReplayRun.h"
#include "game/vehicles/DrivingTape.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class ReplayRecorder final : public engine::SceneSystem, public DrivingTape {
  public:
    // The scene's recorder, added with the driving tape it listens on the first time it is asked for.
    static ReplayRecorder& Of(engine::Scene& scene);

    // --record: keeps the runs in this file too.
    void RecordTo(std::filesystem::path file);
    // Attempts written to the --record file so far.
    int written() const { return _written; }
    // An attempt is being followed, and the steps it has had.
    bool following() const { return _attempt.active(); }
    std::uint32_t steps() const { return _attempt.steps(); }

    // Called at an attempt's first step (the level id), and with each attempt as it ends.
    std::vector<std::function<void(int level)>> attemptBegan;
    std::vector<std::function<void(const ReplayRun&)>> attemptEnded;

    void Step(DrivingStep& step) override;
    void OnFixedStep(engine::Scene& scene, float deltaTime) override;
    void OnAfterUpdate(engine::Scene& scene) override;
    void OnShutdown(engine::Scene& scene) override;

  private:
    void CheckEnded();
    void End(ReplayRun::End end);
    void WriteRecordFile();

    std::optional<std::filesystem::path> _file;
    ReplayAttempt _attempt;
    ReplayRun _run;
    bool _steppedNow = false;
    bool _keptCompleted = false;
    int _written = 0;
};

}  // namespace game
