/*
 * Follows an attempt by the level object it runs on, not by the level's number, so a reload that
 * makes a new object counts as a new attempt. Callers ask LevelRunning, then Follow, then
 * CountStep for a driven step; they poll Ended and close with Finish, which reads the result from
 * the level manager.
 */
#include "game/replay/ReplayAttempt.h"

#include "engine/core/GameObject.h"
#include "engine/physics/VehicleController.h"
#include "game/gameplay/LevelHandler.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/VehicleManager.h"

namespace game {

bool ReplayAttempt::LevelRunning() {
    const LevelManager* levels = LevelManager::Instance.Get();
    return levels && levels->isLevelInProgress && levels->currentLevel();
}

ReplayPose ReplayAttempt::CarPose() {
    const VehicleManager* roster = VehicleManager::Instance.Get();
    const engine::VehicleController* car = roster ? roster->currentVehicleController.Get() : nullptr;
    if (!car) return {};
    return {car->transform().position(), car->transform().rotation()};
}

bool ReplayAttempt::Follow() {
    const LevelManager* levels = LevelManager::Instance.Get();
    engine::GameObject* level = levels ? levels->currentLevel() : nullptr;
    // The same object while active means the attempt goes on with its step count.
    if (_active && _level.Get() == level) return false;
    _level = level;
    _steps = 0;
    _active = true;
    return true;
}

std::optional<ReplayRun::End> ReplayAttempt::Ended() const {
    if (!_active) return std::nullopt;
    const LevelManager* levels = LevelManager::Instance.Get();
    engine::GameObject* level = _level.Get();
    // Tested before the clock, so a level that has gone is not taken for completed just because no
    // clock is running.
    if (!levels || !level || levels->currentLevel() != level) return ReplayRun::End::Left;
    if (!levels->isLevelInProgress) return ReplayRun::End::Completed;
    return std::nullopt;
}

ReplayRun::Outcome ReplayAttempt::Finish(ReplayRun::End end) {
    ReplayRun::Outcome outcome;
    outcome.end = end;
    outcome.steps = _steps;
    outcome.pose = CarPose();
    if (const LevelManager* levels = LevelManager::Instance.Get()) {
        outcome.time = levels->currentTime;
        outcome.score = levels->currentScore;
        const LevelHandler* handler = levels->currentLevelHandler.Get();
        // Without a completed level the stars keep the outcome's default.
        if (end == ReplayRun::End::Completed && handler) outcome.stars = handler->StarsEarned();
    }
    _active = false;
    _level.Reset();
    return outcome;
}

}  // namespace game
