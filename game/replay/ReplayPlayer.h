#pragma once
// --replay: drives a recorded run again. It puts the game where the run started (its vehicle, hit points
// and steering), loads its level and hands the recorded inputs to the driving, step for step, in place
// of the controls; when the attempt ends the way the recording's did (or the recorded steps run out) it
// holds the outcome, to be compared with the recorded one bit for bit.

#include "engine/core/SceneSystem.h"
#include "game/replay/ReplayAttempt.h"
#include "game/replay/ReplayRun.h"
#include "game/vehicles/DrivingTape.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

class ReplayPlayer final : public engine::SceneSystem, public DrivingTape {
  public:
    explicit ReplayPlayer(ReplayRun run);

    // Adds a player to the scene: its system and the driving tape it feeds.
    static ReplayPlayer& Install(engine::Scene& scene, ReplayRun run);

    // Sets the game up as the run started and loads its level; the scene must have started. Throws
    // ReplayError when this game cannot play the run (no such level or vehicle, another physics step).
    void Begin(engine::Scene& scene);

    void Step(DrivingStep& step) override;
    void OnFixedStep(engine::Scene& scene, float deltaTime) override;
    void OnAfterUpdate(engine::Scene& scene) override;

    const ReplayRun& run() const { return _run; }
    // The replayed attempt's outcome once it is over.
    const std::optional<ReplayRun::Outcome>& outcome() const { return _outcome; }

  private:
    void CheckEnded();

    ReplayRun _run;
    ReplayAttempt _attempt;
    std::size_t _stretch = 0;
    std::uint32_t _inStretch = 0;
    bool _begun = false;
    std::optional<ReplayRun::Outcome> _outcome;
};

// What differs between the recorded outcome and the replayed one, a line each ("time: recorded 24.5 s,
// replayed 24.52 s"); empty when they agree bit for bit. An attempt that was left and one that was quit
// both count as not completed.
std::vector<std::string> ReplayDifferences(const ReplayRun::Outcome& recorded, const ReplayRun::Outcome& replayed);
// "completed in 24.5200005 s, 3 stars, score 750, at (1, 2, 3) facing (0, 0.7071068, 0, 0.7071068)",
// floats with the digits that give them back exactly.
std::string DescribeOutcome(const ReplayRun::Outcome& outcome);

}  // namespace game
