#pragma once
// The translucent car that drives a level's best run beside the player: it follows the run's track by
// the level clock, gliding between the poses the run kept every few steps, and waits at the run's end.
// It is only a look (assets/Replay/Ghost.json): no collider, so it touches nothing and passes no gate.

#include "engine/core/Component.h"
#include "engine/io/RecordFields.h"
#include "game/replay/ReplayRun.h"

#include <vector>

namespace game {

class GhostCar : public engine::Component {
  public:
    // The track to drive: the run's poses, one every ReplayRun::kPoseInterval steps of fixedStep.
    void Play(const ReplayRun& run);
    // The pose at a moment of the run (seconds of the level clock).
    ReplayPose PoseAt(float seconds) const;

    void Update() override;

  private:
    std::vector<ReplayPose> _track;
    float _fixedStep = 0.02f;
    // The run's level time the car shows, and the track's length in seconds (for inspect).
    float _shownTime = 0.0f;
    float _trackTime = 0.0f;

  public:
    CD_FIELDS(GhostCar, _shownTime, _trackTime)
};

}  // namespace game
