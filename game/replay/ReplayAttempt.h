#pragma once
// One attempt at a level as the recorder and the replay follow it: which level object it drives, how many
// physics steps it has had, when it is over and how it ended. Both ends judge an attempt by these same
// rules, so a recording and its replay start and stop at the same step.

#include "engine/core/Weak.h"
#include "game/replay/ReplayRun.h"

#include <cstdint>
#include <optional>

namespace engine {
class GameObject;
}

namespace game {

class ReplayAttempt {
  public:
    // Whether a step now belongs to a level being played (its clock running).
    static bool LevelRunning();
    // The driven car's pose; the identity at the origin without one.
    static ReplayPose CarPose();

    // Starts following the level being played now, unless it is the one followed already; true when a
    // new attempt began.
    bool Follow();
    bool active() const { return _active; }
    // One more physics step driven.
    void CountStep() { ++_steps; }
    std::uint32_t steps() const { return _steps; }
    // How the attempt has ended by now: completed when its level stopped its own clock, left when the
    // level went (a restart, the menus); nothing while it is still being played.
    std::optional<ReplayRun::End> Ended() const;
    // The attempt as it ended now, and the following stops.
    ReplayRun::Outcome Finish(ReplayRun::End end);

  private:
    engine::Weak<engine::GameObject> _level;
    std::uint32_t _steps = 0;
    bool _active = false;
};

}  // namespace game
