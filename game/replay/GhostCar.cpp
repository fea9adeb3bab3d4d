/*
 * Copies a run's poses and, each frame, places the car at the pose for the level clock. The time
 * is read from the level manager and not added up here, so the car cannot drift from that clock.
 */
#include "game/replay/GhostCar.h"

#include "engine/core/GameObject.h"
#include "engine/scenedata/ComponentType.h"
#include "game/gameplay/LevelManager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace game {

void GhostCar::Play(const ReplayRun& run) {
    _track = run.poses;
    _fixedStep = run.fixedStep;
    _trackTime = static_cast<float>(_track.size() * ReplayRun::kPoseInterval) * _fixedStep;
    _shownTime = 0.0f;
    if (!_track.empty()) transform().SetPositionAndRotation(_track.front().position, _track.front().rotation);
}

ReplayPose GhostCar::PoseAt(float seconds) const {
    if (_track.empty()) return {};
    // Pose i is where the car was after step (i + 1) * interval.
    const float at = seconds / (_fixedStep * static_cast<float>(ReplayRun::kPoseInterval)) - 1.0f;
    const float last = static_cast<float>(_track.size() - 1);
    // Were the interval 5 steps of 0.02 s, 0.25 s would give 1.5, halfway between poses 1 and 2.
    // Before the first pose and past the last, the clamp holds the car at that end.
    const float clamped = std::clamp(at, 0.0f, last);
    const auto index = static_cast<std::size_t>(std::floor(clamped));
    // On the last pose next equals index, so the lookup stays inside the track.
    const std::size_t next = std::min(index + 1, _track.size() - 1);
    const float t = clamped - static_cast<float>(index);
    return {glm::mix(_track[index].position, _track[next].position, t),
            glm::slerp(_track[index].rotation, _track[next].rotation, t)};
}

void GhostCar::Update() {
    const LevelManager* levels = LevelManager::Instance.Get();
    if (!levels || _track.empty()) return;
    _shownTime = levels->currentTime;
    const ReplayPose pose = PoseAt(_shownTime);
    transform().SetPositionAndRotation(pose.position, pose.rotation);
}

CD_REGISTER_COMPONENT(GhostCar);

}  // namespace game
