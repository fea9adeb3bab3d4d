/*
 * Feeds a recorded run back to the driving and captures how it ends. Install makes the player both
 * a scene system and the DrivingTape service; Begin checks that the run fits this game, restores
 * its starting state and sets the level. After that Step overwrites the inputs of each driven step
 * from the run's stretches, while the two update hooks look for the end. Once _outcome is set,
 * Step leaves the inputs alone and the end is not judged again.
 */
#include "game/replay/ReplayPlayer.h"

#include "engine/core/Scene.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/VehicleManager.h"

#include <fmt/format.h>

#include <bit>
#include <memory>

namespace game {
namespace {

bool Completed(ReplayRun::End end) {
    return end == ReplayRun::End::Completed;
}

// Nine significant digits are enough to read a finite float back exactly. The separator waits
// until the text is longer than its opening bracket, so 1 and 2.5 give (1, 2.5).
std::string Vec(std::initializer_list<float> values) {
    std::string text = "(";
    for (const float value : values) text += fmt::format("{}{:.9g}", text.size() > 1 ? ", " : "", value);
    return text + ")";
}

std::string Position(const ReplayPose& pose) {
    return Vec({pose.position.x, pose.position.y, pose.position.z});
}

std::string Rotation(const ReplayPose& pose) {
    return Vec({pose.rotation.x, pose.rotation.y, pose.rotation.z, pose.rotation.w});
}

// There is no tolerance: a pose that is off by a rounding error in one component counts as
// different.
bool SamePose(const ReplayPose& a, const ReplayPose& b) {
    for (int i = 0; i < 3; ++i)
        if (!SameBits(a.position[i], b.position[i])) return false;
    for (int i = 0; i < 4; ++i)
        if (!SameBits(a.rotation[i], b.rotation[i])) return false;
    return true;
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayRun run) : _run(std::move(run)) {}

// The player leaves the driving alone until Begin has succeeded.
ReplayPlayer& ReplayPlayer::Install(engine::Scene& scene, ReplayRun run) {
    ReplayPlayer& player = scene.AddSystem<ReplayPlayer>(std::move(run));
    // The scene owns the player as a system; the tape entry only points at it.
    scene.services().Set<DrivingTape>(std::shared_ptr<DrivingTape>(&player, [](DrivingTape*) {}));
    return player;
}

// The checks all come before the first change, so a run that is refused leaves the roster,
// settings and hit points as they were.
void ReplayPlayer::Begin(engine::Scene& scene) {
    LevelManager* levels = LevelManager::Instance.Get();
    VehicleManager* roster = VehicleManager::Instance.Get();
    if (!levels || !roster) throw ReplayError("this scene has no levels to replay in");
    const std::string level = LevelManager::LevelPath(_run.level);
    if (!scene.templates().CanInstantiate(level))
        throw ReplayError("the run is of level " + std::to_string(_run.level) + ", which this game does not have (" +
                          level + ")");
    // The sign is tested before the cast, which would turn -1 into a huge index. An id within the
    // list may still point at an empty slot, which counts as no vehicle.
    if (_run.vehicle < 0 || static_cast<std::size_t>(_run.vehicle) >= roster->vehicles.size() ||
        !roster->vehicles[static_cast<std::size_t>(_run.vehicle)].Get())
        throw ReplayError("the run drives vehicle " + std::to_string(_run.vehicle) + ", which this game does not have");
    // Inputs are stored by step, not by time, so the step length has to match exactly: 50 steps
    // cover 1 s at 0.02 s each but only half of that at 0.01 s.
    if (!SameBits(_run.fixedStep, scene.time().fixedDeltaTime()))
        throw ReplayError(fmt::format("the run was driven at a physics step of {:.9g} s, this game steps {:.9g} s",
                                      _run.fixedStep, scene.time().fixedDeltaTime()));
    // The replay plays on its own data folder, so the run's vehicle need not have been bought there.
    roster->SelectedVehicleId = _run.vehicle;
    roster->InitVehicle();
    // The method comes from the first stretch, so the run must hold at least one.
    if (SaveDataManager* save = SaveDataManager::Instance.Get())
        save->settings.inputMethod = _run.stretches.front().method;
    if (HPManager* hp = HPManager::Instance.Get()) hp->SetHP(_run.startHp);
    levels->SetLevel(_run.level, false);
    _begun = true;
}

void ReplayPlayer::Step(DrivingStep& step) {
    // Steps passed over here use up no recorded input, so the tape waits until the level's clock
    // runs.
    if (!_begun || _outcome || !ReplayAttempt::LevelRunning()) return;
    // Only the attempt's first step gets the recorded starting steer; later steps keep the
    // previousSteer they arrive with.
    if (_attempt.Follow()) step.previousSteer = _run.startSteer;
    if (_stretch >= _run.stretches.size()) return;
    const ReplayRun::Stretch& stretch = _run.stretches[_stretch];
    step.method = stretch.method;
    step.acceleration = stretch.acceleration;
    step.steering = stretch.steering;
    // With stretches of 3 and 2 steps, the third step moves on to the second stretch and clears
    // the count, so the fourth step reads the new inputs.
    if (++_inStretch == stretch.steps) {
        ++_stretch;
        _inStretch = 0;
    }
    _attempt.CountStep();
}

void ReplayPlayer::OnFixedStep(engine::Scene& /*scene*/, float /*deltaTime*/) {
    CheckEnded();
}

void ReplayPlayer::OnAfterUpdate(engine::Scene& /*scene*/) {
    CheckEnded();
}

// The recorded steps running out ends the replay too: a run that was left or quit ends there, and one
// that was completed should have been completed by its last step.
void ReplayPlayer::CheckEnded() {
    if (_outcome || !_attempt.active()) return;
    // The level's own ending is asked for first, so a level completed on the last recorded step is
    // not reported as left.
    if (const auto end = _attempt.Ended()) {
        _outcome = _attempt.Finish(*end);
    } else if (_attempt.steps() >= _run.outcome.steps) {
        _outcome = _attempt.Finish(ReplayRun::End::Left);
    }
}

std::vector<std::string> ReplayDifferences(const ReplayRun::Outcome& recorded, const ReplayRun::Outcome& replayed) {
    std::vector<std::string> lines;
    const auto ended = [](const ReplayRun::Outcome& o) { return Completed(o.end) ? "completed" : "not completed"; };
    if (Completed(recorded.end) != Completed(replayed.end))
        lines.push_back(fmt::format("ending: recorded {}, replayed {}", ended(recorded), ended(replayed)));
    if (recorded.steps != replayed.steps)
        lines.push_back(fmt::format("steps: recorded {}, replayed {}", recorded.steps, replayed.steps));
    // Printed with nine digits, two unequal times also read differently in the line.
    if (!SameBits(recorded.time, replayed.time))
        lines.push_back(fmt::format("time: recorded {:.9g} s, replayed {:.9g} s", recorded.time, replayed.time));
    if (recorded.stars != replayed.stars)
        lines.push_back(fmt::format("stars: recorded {}, replayed {}", recorded.stars, replayed.stars));
    if (recorded.score != replayed.score)
        lines.push_back(fmt::format("score: recorded {}, replayed {}", recorded.score, replayed.score));
    if (!SamePose(recorded.pose, replayed.pose))
        lines.push_back(fmt::format("pose: recorded {} {}, replayed {} {}", Position(recorded.pose),
                                    Rotation(recorded.pose), Position(replayed.pose), Rotation(replayed.pose)));
    return lines;
}

std::string DescribeOutcome(const ReplayRun::Outcome& outcome) {
    return fmt::format("{} {:.9g} s, {} stars, score {}, at {} facing {}",
                       Completed(outcome.end) ? "completed in" : "not completed after", outcome.time,
                       outcome.stars, outcome.score, Position(outcome.pose), Rotation(outcome.pose));
}

}  // namespace game
