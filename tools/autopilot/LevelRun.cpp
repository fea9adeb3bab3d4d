/*
 * Runs the autopilot from start to end, in a scene the caller has or in a headless game built
 * here. DriveLevel picks the car, loads the level by running frames, puts a pilot in the scene and
 * hands it to RunToEnd, which runs frames until the pilot is done. Each scene keeps one current
 * pilot in a service, and starting another replaces it. Failures come back as a Result that is not
 * completed and carries a reason, except in building the headless game, which throws.
 */
#include "tools/autopilot/LevelRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/CertainCarAddition.h"
#include "game/gameplay/LevelManager.h"
#include "game/scene/GameInstall.h"
#include "game/vehicles/VehicleManager.h"

#include <chrono>
#include <random>
#include <stdexcept>
#include <system_error>

namespace autopilot {
namespace {

// The scene's autopilot; a service, so a replaced one still being destroyed is never found.
struct Slot {
    // Weak, so a pilot whose object was destroyed reads as null instead of dangling.
    engine::Weak<Autopilot> pilot;
};
// Loading takes a couple of seconds of game time; a level that is not running after this never will.
constexpr int kLoadFrames = 60 * 30;

}  // namespace

Autopilot* CurrentAutopilot(engine::Scene& scene) {
    return scene.services().GetOrEmplace<Slot>().pilot.Get();
}

Autopilot& StartAutopilot(engine::Scene& scene, const Options& options) {
    Slot& slot = scene.services().GetOrEmplace<Slot>();
    if (Autopilot* old = slot.pilot.Get()) scene.Destroy(old->gameObject());
    engine::GameObject& object = scene.CreateObject("Autopilot");
    Autopilot& pilot = object.AddComponent<Autopilot>();
    // Set before the next frame runs, because the pilot's Start plans its route from
    // options.collect.
    pilot.options = options;
    slot.pilot = &pilot;
    return pilot;
}

// Returns false and changes nothing when the id is outside the roster: with five vehicles, 0 to 4
// are accepted. The save is written only when a locked car is opened, and a car beyond the end of
// the unlocked list is selected without touching it.
bool UnlockAndSelect(int vehicle) {
    game::VehicleManager* roster = game::VehicleManager::Instance.Get();
    game::SaveDataManager* save = game::SaveDataManager::Instance.Get();
    if (!roster || !save || vehicle < 0 || vehicle >= static_cast<int>(roster->vehicles.size())) return false;
    auto& unlocked = save->progress.unlockedCars;
    if (static_cast<std::size_t>(vehicle) < unlocked.size() && !unlocked[vehicle]) {
        unlocked[vehicle] = true;
        save->SaveData();
    }
    roster->SetVehicle(vehicle);
    return true;
}

Result DriveLevel(engine::Scene& scene, const std::function<void()>& runFrame, const LevelRunOptions& options) {
    Result failed;
    game::LevelManager* levels = game::LevelManager::Instance.Get();
    game::VehicleManager* roster = game::VehicleManager::Instance.Get();
    if (!levels || !roster) {
        failed.reason = "the scene has no level manager or vehicle roster";
        return failed;
    }
    if (options.vehicle && !UnlockAndSelect(*options.vehicle)) {
        failed.reason = "the roster has no vehicle " + std::to_string(*options.vehicle);
        return failed;
    }
    levels->SetLevel(options.level, false);
    // At most 1800 frames, half a minute at 60 frames a second; the check after the loop tells a
    // loaded level from a spent limit.
    for (int i = 0; i < kLoadFrames && !levels->isLevelInProgress; ++i) runFrame();
    if (!levels->isLevelInProgress) {
        failed.reason = "level " + std::to_string(options.level) + " did not load";
        return failed;
    }
    // The car a level asks for is a component on the level object, so it can be read only after
    // loading. It overrides options.vehicle, and an id the roster lacks leaves the selected car in
    // place.
    if (options.requiredCar) {
        const engine::GameObject* level = levels->currentLevel();
        const auto* task = level ? level->GetComponent<game::CertainCarAddition>() : nullptr;
        if (task && task->carId != roster->SelectedVehicleId) UnlockAndSelect(task->carId);
    }
    Autopilot& pilot = StartAutopilot(scene, options.drive);
    // Set after the pilot is created but before RunToEnd runs a frame, so no progress message is
    // missed.
    pilot.onProgress = options.onProgress;
    return RunToEnd(pilot, runFrame);
}

Result RunToEnd(Autopilot& pilot, const std::function<void()>& runFrame) {
    // A frame may destroy the pilot, so it is watched weakly and tested before each use; the
    // reference itself is not touched once frames run.
    const engine::Weak<Autopilot> watched = &pilot;
    // The level clock bounds the run; the frame bound only catches a game that stopped its clock (a
    // pause nobody lifts).
    const int maxFrames = static_cast<int>((pilot.options.timeout + 30.0f) * 60.0f * 4.0f);
    for (int i = 0; i < maxFrames && watched && !watched->done(); ++i) runFrame();
    Result failed;
    if (!watched) {
        failed.reason = "the autopilot was removed";
        return failed;
    }
    if (!watched->done()) {
        failed.reason = "timed out";
        return failed;
    }
    return watched->result();
}

HeadlessGame::HeadlessGame(const std::function<void(engine::Scene&)>& prepare) {
    std::random_device random;
    // A random directory per game keeps runs side by side from sharing save data, and away from
    // the player's own.
    dataDir_ = std::filesystem::temp_directory_path() /
               ("checkpoint-drive-autopilot-" + std::to_string(random()) + std::to_string(random()));
    engine::RuntimeConfig config;
    config.headless = true;
    config.dataDir = dataDir_;
    // Offline and without the analytics' start-up delay: nothing waits on a network that is not there.
    config.settingOverrides = {"analytics.dependencyDelay=0", "ads.reachable=false", "net.reachable=false"};
    runtime_ = engine::CreateRuntime(config);
    engine::Scene& s = *runtime_->scene;
    game::Install(s, *runtime_->settings);
    // The caller's hook runs once the game is installed but before the scene's objects exist, so
    // what it sets up is in place when they are created.
    if (prepare) prepare(s);
    auto* loader = s.services().Get<engine::TemplateLoader>();
    if (!loader) throw std::runtime_error("the runtime has no template loader");
    loader->Instantiate(s, "Scenes/Game");
    s.RunFrame();
}

HeadlessGame::~HeadlessGame() {
    // The scene shuts down while the runtime still exists, and the data directory goes last, when
    // nothing is left to use it. The error code overload keeps a failed removal from throwing out
    // of the destructor.
    if (runtime_) runtime_->scene->Shutdown();
    runtime_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

engine::Scene& HeadlessGame::scene() {
    return *runtime_->scene;
}

void HeadlessGame::RunFrame() {
    runtime_->scene->RunFrame();
}

}  // namespace autopilot
