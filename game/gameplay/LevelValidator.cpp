/*
 * Checks a built level for what would make it unplayable and returns the findings as a list of
 * problems. ValidateLevel checks an object that already exists; ValidateLevelFile first builds one
 * template in a scratch scene; ValidateLevelFiles repeats that for the loader's level templates,
 * after reading the roster size once. Checker does the checking: its steps share one growing list
 * and run in a fixed order, level data, tasks, chain, finish. A finding is added and the checks go
 * on, so one run can report several problems.
 */
#include "game/gameplay/LevelValidator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/gameplay/CertainCarAddition.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HiddenCollectablesAddition.h"
#include "game/gameplay/LevelAddition.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "game/gameplay/LevelHandler.h"
#include "game/vehicles/VehicleManager.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <set>

namespace game {
namespace {

constexpr std::string_view kLevelPrefix = "Levels/Level-";

// Climbs from the object through its parents, so the level's top object counts as within itself.
bool Within(const engine::GameObject& object, const engine::GameObject& level) {
    for (const engine::GameObject* o = &object; o; o = o->parent())
        if (o == &level) return true;
    return false;
}

// The object's path from the level's top object, named as the reader names it ("Level 4/Gate 2").
std::string PathOf(const engine::GameObject& object, const engine::GameObject& level) {
    std::string path;
    // Stops once the level's own name is in front, leaving out whatever the level hangs under. For
    // an object outside the level the climb goes on to its root.
    for (const engine::GameObject* o = &object; o; o = o == &level ? nullptr : o->parent())
        path = path.empty() ? o->name() : o->name() + "/" + path;
    return path;
}

std::string Quoted(const engine::GameObject& object) {
    return "'" + object.name() + "'";
}

// Good for one Run, which moves the list out. It keeps references to the level and the check, so
// both must outlive it.
class Checker {
  public:
    Checker(const engine::GameObject& level, const LevelCheck& check) : level_(level), check_(check) {}

    void Add(const engine::GameObject& at, std::string field, std::string message) {
        problems_.push_back({check_.file, PathOf(at, level_), std::move(field), std::move(message)});
    }

    std::vector<engine::SceneDataProblem> Run() {
        // The later steps read the handler, so without one this single problem is the whole
        // result.
        const LevelHandler* handler = level_.GetComponent<LevelHandler>();
        if (!handler) {
            Add(level_, "LevelHandler", "missing: a level's top object carries its LevelHandler");
            return std::move(problems_);
        }
        LevelData(*handler);
        Tasks();
        Chain(*handler);
        Finish(*handler);
        return std::move(problems_);
    }

  private:
    void LevelData(const LevelHandler& handler) {
        // An empty name is reported as missing and not looked up as well, so a bad map gives one
        // problem, not two.
        if (handler.map.empty()) {
            Add(level_, "LevelHandler.map", "missing: the name of the map the level sits on (Maps/<map>)");
        } else if (check_.mapExists && !check_.mapExists(handler.map)) {
            Add(level_, "LevelHandler.map", "names the map '" + handler.map + "', but there is no Maps/" +
                                                handler.map + ".json");
        }
        if (!handler.startPos.Get())
            Add(level_, "LevelHandler.startPos", "missing: the object the vehicle starts at");
        // Going by the -1 that the message gives for the last level, 5 and -1 pass while 0 and -2
        // are reported.
        if (handler.nextLevelId == 0 || handler.nextLevelId < LevelHandler::kLastLevel)
            Add(level_, "LevelHandler.nextLevelId",
                "is " + std::to_string(handler.nextLevelId) + ": the next level's id (1 or more), or -1 for the last level");
        if (!handler.lastCheckPoint.Get())
            Add(level_, "LevelHandler.lastCheckPoint", "missing: the final gate of the checkpoint chain");
    }

    void Tasks() {
        const auto tasks = level_.GetComponents<LevelAddition>();
        if (tasks.empty())
            Add(level_, "LevelHandler", "no task: a level needs at least one LevelAddition component beside it");
        for (const auto* hidden : level_.GetComponents<HiddenCollectablesAddition>()) {
            // The index goes into the field name, so the third entry is reported as
            // hiddenCollectables[2] and can be found in the level file.
            for (std::size_t i = 0; i < hidden->hiddenCollectables.size(); ++i) {
                const std::string field = "HiddenCollectablesAddition.hiddenCollectables[" + std::to_string(i) + "]";
                const CollectableItem* item = hidden->hiddenCollectables[i].Get();
                // The order matters: the later tests dereference the item, so null comes first. An
                // entry gets one problem at most.
                if (!item) {
                    Add(level_, field, "names no collectable");
                } else if (!Within(item->gameObject(), level_)) {
                    Add(level_, field, "names " + Quoted(item->gameObject()) + ", which is not part of this level");
                } else if (item->type != CollectableItem::CollectableType::Hidden) {
                    Add(level_, field, "names the coin " + Quoted(item->gameObject()) + ": the task counts hidden items");
                }
            }
        }
        for (const auto* car : level_.GetComponents<CertainCarAddition>()) {
            // Ids run from 0 to vehicleCount - 1: with five vehicles 4 passes and 5 is reported. A
            // negative id is wrong even when the roster's size is unknown; the upper bound is then
            // skipped.
            if (car->carId < 0 || (check_.vehicleCount >= 0 && car->carId >= check_.vehicleCount))
                Add(level_, "CertainCarAddition.carId",
                    "names vehicle " + std::to_string(car->carId) + ", but the roster has " +
                        (check_.vehicleCount >= 0 ? std::to_string(check_.vehicleCount) : std::string("no such")) +
                        " vehicles (ids from 0)");
        }
    }

    // The gates form one chain: each names at most one successor, none is named twice, every gate is
    // reached from the one no other names, and lastCheckPoint ends it.
    void Chain(const LevelHandler& handler) {
        // Inactive objects must be included, since every gate after the first is meant to start
        // inactive.
        const auto gates = level_.GetComponentsInChildren<CheckPoint>(true);
        // A path names one gate: a reference to a path two gates share reaches only the first.
        std::set<std::string> paths;
        for (const CheckPoint* gate : gates) {
            // The insert fails for a path already seen, so the first gate with that path goes
            // unreported and each later one is named.
            if (!paths.insert(PathOf(gate->gameObject(), level_)).second)
                Add(gate->gameObject(), "name", "another gate has this path: a nextCheckPoint naming it reaches the first only");
        }
        // Maps a gate to the first gate that names it. A gate absent from the map has no
        // predecessor and so heads a chain.
        std::map<const CheckPoint*, const CheckPoint*> before;
        for (const CheckPoint* gate : gates) {
            const CheckPoint* next = gate->nextCheckPoint.Get();
            if (!next) continue;
            if (!Within(next->gameObject(), level_)) {
                Add(gate->gameObject(), "CheckPoint.nextCheckPoint",
                    "names " + Quoted(next->gameObject()) + ", which is not part of this level");
                // The link is left out of the map, and the walks below also stop where a chain
                // leaves the level.
                continue;
            }
            // The emplace keeps the earlier entry. With A -> C and then B -> C the problem is put
            // on B, and it->second is A.
            const auto [it, first] = before.emplace(next, gate);
            if (!first)
                Add(gate->gameObject(), "CheckPoint.nextCheckPoint",
                    "names " + Quoted(next->gameObject()) + ", which " + Quoted(it->second->gameObject()) +
                        " names too: a gate follows one gate only");
        }
        const CheckPoint* last = handler.lastCheckPoint.Get();
        // Shared by all the walks below: a gate enters once, which ends a walk that runs into a
        // cycle or into another head's chain.
        std::set<const CheckPoint*> reached;
        const CheckPoint* first = nullptr;  // the head of the chain that holds lastCheckPoint
        std::vector<const CheckPoint*> otherHeads;
        for (const CheckPoint* gate : gates) {
            // Only heads are walked from here. With A -> C and B -> C, and C as lastCheckPoint,
            // A's walk takes C and A becomes first; B's walk stops at C, already reached, so B
            // lands in otherHeads.
            if (before.count(gate)) continue;
            bool holdsLast = false;
            for (const CheckPoint* g = gate; g && Within(g->gameObject(), level_) && reached.insert(g).second;
                 g = g->nextCheckPoint.Get())
                holdsLast = holdsLast || g == last;
            if (holdsLast && !first) first = gate;
            else otherHeads.push_back(gate);
        }
        // No head led to the gates still unreached, and each names one successor at most, so they
        // lie on closed cycles. Marking the whole cycle as reached makes it one problem instead of
        // one for each gate.
        for (const CheckPoint* gate : gates) {
            if (reached.count(gate)) continue;
            reached.insert(gate);
            std::string loop = Quoted(gate->gameObject());
            const CheckPoint* g = gate->nextCheckPoint.Get();
            for (; g && reached.insert(g).second; g = g->nextCheckPoint.Get()) loop += " -> " + Quoted(g->gameObject());
            // The walk stopped on a gate already reached, which closes the cycle in the text: A ->
            // B -> A.
            if (g) loop += " -> " + Quoted(g->gameObject());
            Add(gate->gameObject(), "CheckPoint.nextCheckPoint",
                "the gates form a cycle (" + loop + "): the chain never ends");
        }
        if (!first) return;  // lastCheckPoint missing (reported) or on a cycle (reported)
        for (const CheckPoint* head : otherHeads)
            Add(head->gameObject(), "CheckPoint",
                "no chain reaches this gate: no gate names it, and the chain starts at " +
                    Quoted(first->gameObject()));
        // Here last is not null: first is set only when a walk met lastCheckPoint.
        if (const CheckPoint* after = last->nextCheckPoint.Get())
            Add(level_, "LevelHandler.lastCheckPoint",
                "names " + Quoted(last->gameObject()) + ", which is not the chain's end: its nextCheckPoint is " +
                    Quoted(after->gameObject()));
        // The head has no gate before it to reveal it, so it must be active from the start, unlike
        // the gates after it.
        if (!first->gameObject().activeSelf())
            Add(first->gameObject(), "active",
                "the chain's first gate starts inactive, so no gate can ever be passed");
        for (const CheckPoint* g = first->nextCheckPoint.Get(); g && g != first; g = g->nextCheckPoint.Get()) {
            if (g->gameObject().activeSelf())
                Add(g->gameObject(), "active", "a later gate must start inactive: the gate before it reveals it");
            if (g == last) break;
        }
    }

    // The vehicle must not start where it could already stop to finish.
    void Finish(const LevelHandler& handler) {
        const auto zones = level_.GetComponentsInChildren<LevelFinishPosition>(true);
        if (zones.empty()) Add(level_, "LevelFinishPosition", "missing: the level has no finish zone");
        const engine::GameObject* start = handler.startPos.Get();
        for (const LevelFinishPosition* zone : zones) {
            const engine::GameObject& object = zone->gameObject();
            const auto* box = object.GetComponent<engine::BoxCollider>();
            if (!box) {
                Add(object, "BoxCollider", "missing: the finish zone's area is its box");
                continue;
            }
            // A missing start was already reported by LevelData. The loop goes on, so the
            // remaining zones still have their boxes checked.
            if (!start) continue;
            // Measured in the zone's own space, where the box's centre and size are given, so a
            // turned or scaled zone needs no extra work.
            const glm::vec3 local = object.transform().InverseTransformPoint(start->transform().position()) -
                                    box->center();
            // For a box 4 wide and 6 deep, half is 2 and 3: a start at x 1.5, z -2.5 is inside,
            // and one at x 2 is not, as the edge does not count. Height is ignored.
            const glm::vec3 half = box->size() * 0.5f;
            if (std::abs(local.x) < half.x && std::abs(local.z) < half.z)
                Add(level_, "LevelHandler.startPos",
                    "names " + Quoted(*start) + ", which lies inside the finish zone " + Quoted(object));
        }
    }

    const engine::GameObject& level_;
    const LevelCheck& check_;
    std::vector<engine::SceneDataProblem> problems_;
};

// Builds the managers template in a scene of its own just to count the vehicles. The result is -1
// when the template is absent, cannot be read or holds no VehicleManager, and Tasks then skips the
// upper bound of carId.
int RosterSize(engine::TemplateLoader& loader, const std::function<void(engine::Scene&)>& prepare) {
    if (!loader.Exists("Game/Managers")) return -1;
    engine::Scene scratch;
    if (prepare) prepare(scratch);
    int count = -1;
    try {
        for (const engine::GameObject* top : loader.Instantiate(scratch, "Game/Managers")) {
            if (const auto* roster = top->GetComponentInChildren<VehicleManager>(true))
                count = static_cast<int>(roster->vehicles.size());
        }
    } catch (const engine::SceneDataError&) {
        // The reader's problems are reported with the file itself.
    }
    // Placed after the catch, so the scene is shut down whether the template was built or the
    // reader refused it.
    scratch.Shutdown();
    return count;
}

}  // namespace

std::vector<engine::SceneDataProblem> ValidateLevel(const engine::GameObject& level, const LevelCheck& check) {
    return Checker(level, check).Run();
}

std::vector<engine::SceneDataProblem> ValidateLevelFile(engine::TemplateLoader& loader, const std::string& assetPath,
                                                        int vehicleCount,
                                                        const std::function<void(engine::Scene&)>& prepare) {
    engine::Scene scratch;
    if (prepare) prepare(scratch);
    std::vector<engine::SceneDataProblem> problems;
    try {
        const auto tops = loader.Instantiate(scratch, assetPath);
        LevelCheck check;
        // The path has no extension for the loader, but problems name the file on disk:
        // "Levels/Level-4" becomes "Levels/Level-4.json".
        check.file = assetPath + ".json";
        check.mapExists = [&loader](const std::string& map) { return loader.Exists("Maps/" + map); };
        check.vehicleCount = vehicleCount;
        // The checks start from a single top object, so none or several give one problem for the
        // file and ValidateLevel is not run.
        if (tops.size() == 1) {
            problems = ValidateLevel(*tops.front(), check);
        } else {
            problems.push_back({check.file, "", "", "a level file holds one top object"});
        }
    } catch (const engine::SceneDataError& error) {
        // No level was built, so the reader's own problems are the result.
        problems = error.problems();
    }
    scratch.Shutdown();
    return problems;
}

std::vector<engine::SceneDataProblem> ValidateLevelFiles(engine::TemplateLoader& loader,
                                                         const std::function<void(engine::Scene&)>& prepare) {
    // Read once, since the same roster serves every level file.
    const int vehicles = RosterSize(loader, prepare);
    std::vector<engine::SceneDataProblem> problems;
    for (const std::string& path : loader.AllTemplates()) {
        // Takes paths that start with the prefix and have no further slash: "Levels/Level-4"
        // passes, while "Levels/Level-4/Props" and "Maps/Hills" are skipped.
        if (path.rfind(kLevelPrefix, 0) != 0 || path.find('/', kLevelPrefix.size()) != std::string::npos) continue;
        auto found = ValidateLevelFile(loader, path, vehicles, prepare);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    return problems;
}

}  // namespace game
