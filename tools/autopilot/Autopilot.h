#pragma once
// The autopilot: drives the level being played as a player would, through the driving controls' value
// store only (the pedals, and the wheel or the arrows of the player's scheme), never the car's own
// inputs or pose. Each physics step it looks at the car's pose and the course, steers by pure pursuit
// towards the next point of its route, plans its braking for the corners and the stop in the finish
// zone's centre, backs up and retries when stuck, and gives up with a reason rather than loop forever.
// Runs on the scene's clock only, so a run repeats exactly.

#include "engine/core/Component.h"
#include "engine/core/Weak.h"
#include "engine/physics/RaycastHit.h"
#include "tools/autopilot/Route.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class VehicleController;
}
namespace game {
class LevelFinishPosition;
}

namespace autopilot {

struct Options {
    Collect collect = Collect::Route;
    float timeout = 240.0f;   // level seconds before giving up
    int maxRecoveries = 6;    // back-up-and-retry attempts before giving up as stuck
    float cruise = 16.0f;     // m/s on straight legs
};

// What came of a run, as the results screen and the task list would tell it.
struct Result {
    bool completed = false;
    std::string reason;  // why it gave up: "stuck", "timed out", "wrecked", or a course problem
    float time = 0.0f;   // level clock, seconds
    int stars = 0;
    int cash = 0;  // the reward the completion paid
    int gates = 0, gatesTotal = 0;
    int coins = 0, coinsTotal = 0;
    int hidden = 0, hiddenTotal = 0;
    int hits = 0;  // hit points lost
    int recoveries = 0;
};

class Autopilot : public engine::Component {
  public:
    Options options;
    // Told each step the player would notice: a gate passed, a coin or a hidden item taken.
    std::function<void(const std::string&)> onProgress;

    void Start() override;
    void FixedUpdate() override;
    // The results and the repair screen pause the game, so the end is also looked for each frame.
    void Update() override { Ended(); }
    void OnDisable() override;

    bool done() const { return _done; }
    const Result& result() const { return _result; }
    // Where the autopilot is on its route, for state().autopilot.
    int waypoint() const { return static_cast<int>(_next); }
    int waypoints() const { return static_cast<int>(_route.points.size()); }
    const char* phase() const;

  private:
    enum class Phase { Driving, Reversing, Stopping };

    // Whether the run is over (finished, wrecked, timed out, the level gone), ending it if so.
    bool Ended();
    void Finish(bool completed, std::string reason);
    void Count();
    void Advance(glm::vec2 car);
    // The speed the car may have now to make the next corner (or the stop) with its brakes.
    float SpeedLimit(glm::vec2 car) const;
    void Write(float pedal, float steer);
    // Where to steer for the target: the target itself, or past the side of what stands in the way.
    glm::vec2 SteerPoint(engine::VehicleController& vehicle, glm::vec2 target);

    // The level's gates, collectables and finish zone, found once per level object: walking the whole
    // level for them every step cost the autopilot more than its driving did.
    struct Course {
        engine::Weak<engine::GameObject> level;
        std::vector<engine::Weak<game::CheckPoint>> gates;
        std::vector<engine::Weak<game::CollectableItem>> items;
        engine::Weak<game::LevelFinishPosition> finish;
    };
    const Course& CourseOf(engine::GameObject& level);

    Route _route;
    Course _course;
    // The car's own colliders, which the probes ignore; gathered again only when the car changes.
    engine::Weak<engine::VehicleController> _probeCar;
    engine::QueryFilter _probeFilter;
    std::size_t _next = 0;
    Phase _phase = Phase::Driving;
    float _slowFor = 0.0f;      // seconds the car has been stuck while asking for speed
    float _reverseLeft = 0.0f;  // seconds left of backing up
    float _reverseSteer = 0.0f;
    float _closest = 1e9f;   // nearest the car came to the current waypoint
    float _onPoint = 0.0f;   // seconds spent on the current waypoint
    int _recoveries = 0;  // since the last waypoint reached
    int _startHp = 0;
    bool _started = false;
    bool _done = false;
    Result _result;
};

}  // namespace autopilot
