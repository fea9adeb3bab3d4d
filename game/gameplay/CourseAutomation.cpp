/*
 * Builds a JSON snapshot of the current level for scripts. CourseState finds the level through
 * LevelManager, then has one helper each describe the gates, the collectables and the finish zone.
 * Place supplies the path, position and active flag they share, and the list helpers also add to
 * counters that the caller owns. Nothing in the level is changed.
 */
#include "game/gameplay/CourseAutomation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

json Vec(const glm::vec3& v) {
    return json::array({v.x, v.y, v.z});
}
json Vec(const glm::vec4& v) {
    return json::array({v.r, v.g, v.b, v.a});
}

json Place(const engine::Component& c) {
    return json{{"path", c.gameObject().path()},
                {"position", Vec(c.transform().position())},
                {"active", c.gameObject().activeInHierarchy()}};
}

// Adds to passed and active without resetting them, so the caller starts both at zero.
json Checkpoints(const engine::GameObject& level, const LevelHandler* handler, int& passed, int& active) {
    json list = json::array();
    // The true argument asks for inactive objects too: a passed gate has switched itself off and
    // would otherwise be missing from the list and the count.
    for (const CheckPoint* gate : level.GetComponentsInChildren<CheckPoint>(true)) {
        json entry = Place(*gate);
        entry["checkPointChecked"] = gate->checkPointChecked;
        const CheckPoint* next = gate->nextCheckPoint.Get();
        entry["next"] = next ? json(next->gameObject().path()) : json();
        // False for every gate when there is no handler.
        entry["last"] = handler && handler->lastCheckPoint.Get() == gate;
        passed += gate->checkPointChecked ? 1 : 0;
        active += gate->gameObject().activeInHierarchy() ? 1 : 0;
        list.push_back(std::move(entry));
    }
    return list;
}

json Collectables(const engine::GameObject& level, int& coins, int& hidden) {
    json list = json::array();
    for (const CollectableItem* item : level.GetComponentsInChildren<CollectableItem>(true)) {
        json entry = Place(*item);
        const bool coin = item->type == CollectableItem::CollectableType::Coin;
        entry["type"] = coin ? "Coin" : "Hidden";
        entry["isCollected"] = item->isCollected;
        // The conditional picks which counter to raise: two collected coins and one collected
        // hidden item give coins 2 and hidden 1.
        if (item->isCollected) ++(coin ? coins : hidden);
        list.push_back(std::move(entry));
    }
    return list;
}

json Finish(const LevelFinishPosition* zone) {
    // Becomes a JSON null, so "finish" is present even in a level without a zone.
    if (!zone) return nullptr;
    json out = Place(*zone);
    const glm::vec4 color = zone->color();
    out["color"] = Vec(color);
    // The state is read back from the zone's colour by exact comparison. If two of the colours are
    // equal, the earlier test wins.
    out["state"] = color == zone->onInPositionColor() ? "inPosition"
                   : color == zone->onEnterColor()    ? "enter"
                                                      : "default";
    out["standingTime"] = zone->standingTime();
    out["triggered"] = zone->triggered();
    out["accuracyRadius"] = json::array({zone->accuracyRadiusX(), zone->accuracyRadiusZ()});
    return out;
}

}  // namespace

json CourseState() {
    const LevelManager* levels = LevelManager::Instance.Get();
    const engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    // With no level the object holds "present" alone, so scripts must test it before reading other
    // keys.
    if (!level) return json{{"present", false}};
    int passed = 0;
    int active = 0;
    int coins = 0;
    int hidden = 0;
    // Both lists are built before the result below, which copies the counters they fill.
    json checkpoints = Checkpoints(*level, levels->currentLevelHandler.Get(), passed, active);
    json collectables = Collectables(*level, coins, hidden);
    return json{{"present", true},
                {"checkpointsPassed", passed},
                {"checkpointsActive", active},
                {"coinsCollected", coins},
                {"hiddenCollected", hidden},
                {"checkpoints", std::move(checkpoints)},
                {"collectables", std::move(collectables)},
                {"finish", Finish(level->GetComponentInChildren<LevelFinishPosition>(true))}};
}

}  // namespace game
