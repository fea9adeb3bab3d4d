#pragma once
// The way the autopilot means to drive a level: the checkpoint chain in order, the coins that lie on it,
// and (when asked) a detour out to each hidden item and back, ending in the finish zone's centre. Read
// from the level as it was loaded, so it follows whatever the level's scene data says.

#include "engine/core/Weak.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {
class CheckPoint;
class CollectableItem;
}  // namespace game

namespace autopilot {

// Which collectables a run goes for: the coins on the route, or the hidden items too.
enum class Collect { Route, All };

struct Waypoint {
    enum class Kind { Gate, Item, Return, Finish };
    Kind kind = Kind::Gate;
    glm::vec2 point{0.0f};  // world x, z
    engine::Weak<game::CheckPoint> gate;
    engine::Weak<game::CollectableItem> item;
};

struct Route {
    std::vector<Waypoint> points;  // the finish last
    int coins = 0;                 // coins of the level
    int hidden = 0;                // hidden items of the level
    std::string problem;           // why the level cannot be driven (no chain, no finish), else empty
};

// How far (metres) a coin may lie off the line between two gates to be worth taking on the way.
inline constexpr float kCoinReach = 6.0f;

Route PlanRoute(const engine::GameObject& level, Collect collect);

// World x, z of a point.
glm::vec2 Flat(const glm::vec3& p);

}  // namespace autopilot
