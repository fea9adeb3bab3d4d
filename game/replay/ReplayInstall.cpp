/*
 * Joins the recorder, the best runs and the ghost through callbacks. When an attempt begins, the
 * recorder passes its level to ShowGhost, which reads the kept run and starts a ghost on it; when
 * the attempt ends, its run is offered to BestRuns, so the next ghost may drive what was just
 * driven. The section for scripts is built afresh from the same objects at each call.
 */
#include "game/replay/ReplayInstall.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Paths.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/LevelManager.h"
#include "game/replay/BestRuns.h"
#include "game/replay/GhostCar.h"
#include "game/replay/ReplayRecorder.h"

#include <nlohmann/json.hpp>

#include <memory>

namespace game {
namespace {

// The ghost goes under the level object, so it leaves with the level.
void ShowGhost(engine::Scene& scene, const BestRuns& best, int level) {
    const auto run = best.Best(level);
    LevelManager* levels = LevelManager::Instance.Get();
    engine::GameObject* levelObject = levels ? levels->currentLevel() : nullptr;
    // A level without a kept run just plays without a ghost.
    if (!run || !levelObject) return;
    engine::GameObject* ghost = scene.templates().Instantiate(scene, kGhostTemplate, levelObject);
    GhostCar* car = ghost ? ghost->GetComponent<GhostCar>() : nullptr;
    if (!car) return engine::Log::Error("replay: {} has no GhostCar on its top object", kGhostTemplate);
    car->Play(*run);
}

using nlohmann::json;

// state().replay.ghost: the ghost car under the level being played.
json Ghost() {
    const LevelManager* levels = LevelManager::Instance.Get();
    engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    const GhostCar* ghost = level ? level->GetComponentInChildren<GhostCar>() : nullptr;
    // A null value tells scripts that no ghost is on the level.
    if (!ghost) return json();
    const glm::vec3 p = ghost->transform().position();
    return json{{"path", ghost->gameObject().path()},
                {"position", json::array({p.x, p.y, p.z})},
                {"heading", ghost->transform().heading()},
                {"colliders", ghost->gameObject().GetComponentsInChildren<engine::Collider>(true).size()}};
}

// state().replay.
json Replay(engine::Scene& scene) {
    const ReplayRecorder* recorder = scene.GetSystem<ReplayRecorder>();
    const BestRuns* best = scene.services().Get<BestRuns>();
    const LevelManager* levels = LevelManager::Instance.Get();
    // Without a recorder the counts read 0, and best stays null unless a level is selected and has
    // a kept run.
    json out{{"following", recorder ? recorder->following() : false},
             {"steps", recorder ? recorder->steps() : 0},
             {"written", recorder ? recorder->written() : 0},
             {"best", json()},
             {"ghost", Ghost()}};
    if (best && levels && levels->selectedLevelId > 0) {
        // Best reads the file again at each call, so the answer follows what is on disk.
        if (const auto run = best->Best(levels->selectedLevelId))
            out["best"] = json{{"time", run->outcome.time}, {"stars", run->outcome.stars}, {"steps", run->outcome.steps}};
    }
    return out;
}

}  // namespace

void InstallReplays(engine::Scene& scene, bool showGhost) {
    const engine::Paths* paths = scene.services().Get<engine::Paths>();
    // Without Paths there is no folder to keep runs in, so nothing is set up here, the recorder
    // and the script section included.
    if (!paths) return;
    auto best = std::make_shared<BestRuns>(paths->Data() / "replays");
    // The service entry keeps the best runs alive. The callbacks below hold plain references, so
    // the entry has to stay as long as the recorder may call them.
    scene.services().Set<BestRuns>(best);
    ReplayRecorder& recorder = ReplayRecorder::Of(scene);
    recorder.attemptEnded.push_back([&best = *best](const ReplayRun& run) { best.Offer(run); });
    if (showGhost) {
        recorder.attemptBegan.push_back([&scene, &best = *best](int level) { ShowGhost(scene, best, level); });
    }
    if (auto* registry = scene.services().Get<engine::AutomationRegistry>())
        registry->AddSection("replay", [&scene] { return Replay(scene); });
}

}  // namespace game
