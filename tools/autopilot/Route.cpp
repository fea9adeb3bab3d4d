/*
 * Turns a loaded level into a list of waypoints for the autopilot. Chain puts the gates in order,
 * and PlanRoute lays straight legs from the start through the gates to the finish. Project then
 * assigns each collectable that is taken to the leg it lies nearest, and the legs are written out
 * in order with their stops sorted along them. A level without a finish or a single chain of gates
 * yields a Route with problem set and no points.
 */
#include "tools/autopilot/Route.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "game/gameplay/LevelHandler.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <set>

namespace autopilot {

using game::CheckPoint;
using game::CollectableItem;

glm::vec2 Flat(const glm::vec3& p) {
    return {p.x, p.z};
}

namespace {

// The chain from its head: the one gate no other gate names as its successor.
std::vector<CheckPoint*> Chain(const engine::GameObject& level, std::string& problem) {
    const std::vector<CheckPoint*> gates = level.GetComponentsInChildren<CheckPoint>(true);
    std::set<const CheckPoint*> named;
    // A null successor lands in the set too, which is harmless because a gate pointer from the
    // level is compared against it.
    for (const CheckPoint* gate : gates) named.insert(gate->nextCheckPoint.Get());
    std::vector<CheckPoint*> heads;
    for (CheckPoint* gate : gates)
        if (!named.contains(gate)) heads.push_back(gate);
    // Two heads mean separate chains, and none means either no gates or gates that all have a
    // predecessor, as in a ring.
    if (heads.size() != 1) {
        problem = gates.empty() ? "the level has no checkpoints" : "the checkpoints do not form one chain";
        return {};
    }
    std::vector<CheckPoint*> chain;
    std::set<const CheckPoint*> seen;
    // The seen set ends the walk when a successor points back into the chain: A to B to C to B
    // gives A, B, C instead of looping forever.
    for (CheckPoint* gate = heads.front(); gate && seen.insert(gate).second; gate = gate->nextCheckPoint.Get())
        chain.push_back(gate);
    return chain;
}

// Where along a leg (0..1) a point lies, and how far off it.
struct OnLeg {
    float along = 0.0f;
    float aside = 0.0f;
};
OnLeg Project(glm::vec2 from, glm::vec2 to, glm::vec2 p) {
    const glm::vec2 leg = to - from;
    // The floor keeps a leg of zero length from dividing by zero; along is then 0 and aside the
    // distance to its start.
    const float length2 = std::max(glm::dot(leg, leg), 1e-6f);
    // From (0,0) to (10,0), the point (4,3) gives 40 / 100 = 0.4 along and 3 aside. Clamping
    // measures points beyond an end from that end.
    const float t = std::clamp(glm::dot(p - from, leg) / length2, 0.0f, 1.0f);
    return {t, glm::length(p - (from + t * leg))};
}

}  // namespace

Route PlanRoute(const engine::GameObject& level, Collect collect) {
    Route route;
    const auto* handler = level.GetComponent<game::LevelHandler>();
    const auto* finish = level.GetComponentInChildren<game::LevelFinishPosition>(true);
    if (!finish) {
        route.problem = "the level has no finish zone";
        return route;
    }
    const std::vector<CheckPoint*> chain = Chain(level, route.problem);
    if (!route.problem.empty()) return route;
    const engine::GameObject* start = handler ? handler->startPos.Get() : nullptr;

    // The legs: start -> gate 1 -> ... -> finish; each collects the detours that belong to it.
    std::vector<glm::vec2> ends;
    // Without a start position the first gate stands in, so the first leg has no length. An empty
    // problem guarantees that the chain has a front.
    ends.push_back(start ? Flat(start->transform().position()) : Flat(chain.front()->transform().position()));
    for (const CheckPoint* gate : chain) ends.push_back(Flat(gate->transform().position()));
    ends.push_back(Flat(finish->transform().position()));
    struct Stop {
        float along;
        std::vector<Waypoint> points;
    };
    std::vector<std::vector<Stop>> legs(ends.size() - 1);

    for (CollectableItem* item : level.GetComponentsInChildren<CollectableItem>(true)) {
        const bool coin = item->type == CollectableItem::CollectableType::Coin;
        // Counted before anything is skipped, so the totals cover the whole level and not just the
        // planned stops.
        ++(coin ? route.coins : route.hidden);
        if (!coin && collect != Collect::All) continue;
        const glm::vec2 p = Flat(item->transform().position());
        std::size_t best = 0;
        OnLeg bestOn{0.0f, 1e9f};
        for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
            const OnLeg on = Project(ends[i], ends[i + 1], p);
            // Strictly less, so on a tie the earlier leg wins and an item right at a gate is
            // visited before that gate.
            if (on.aside < bestOn.aside) best = i, bestOn = on;
        }
        if (coin && bestOn.aside > kCoinReach) continue;
        Waypoint target{Waypoint::Kind::Item, p, {}, item};
        Stop stop{bestOn.along, {}};
        if (coin) {
            stop.points.push_back(target);
        } else {
            // Out from the route and back to the same spot, so the chain goes on from where it left.
            const glm::vec2 from = ends[best] + bestOn.along * (ends[best + 1] - ends[best]);
            stop.points = {{Waypoint::Kind::Return, from, {}, {}}, target, {Waypoint::Kind::Return, from, {}, {}}};
        }
        legs[best].push_back(std::move(stop));
    }

    for (std::size_t i = 0; i < legs.size(); ++i) {
        // Sorting whole stops keeps a detour's three points together, and the stable sort leaves
        // stops at the same place in the order the level lists them.
        std::stable_sort(legs[i].begin(), legs[i].end(),
                         [](const Stop& a, const Stop& b) { return a.along < b.along; });
        for (Stop& stop : legs[i])
            for (Waypoint& w : stop.points) route.points.push_back(std::move(w));
        // Leg i ends at gate i. There is one more leg than gates, and the last one ends at the
        // finish, which is added after the loop.
        if (i < chain.size()) route.points.push_back({Waypoint::Kind::Gate, ends[i + 1], chain[i], {}});
    }
    route.points.push_back({Waypoint::Kind::Finish, ends.back(), {}, {}});
    return route;
}

}  // namespace autopilot
