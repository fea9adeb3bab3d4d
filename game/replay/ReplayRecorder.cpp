/*
 * Listens to the driving as its tape and turns each attempt into a ReplayRun. Step notes the
 * starting state on an attempt's first step and adds the inputs of each one; OnFixedStep samples
 * poses and, like OnAfterUpdate and OnShutdown, can close the attempt. End then fills in the
 * outcome, writes the record file if one was set and calls the attemptEnded listeners.
 */
#include "game/replay/ReplayRecorder.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/gameplay/HPManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/VehicleManager.h"

#include <memory>

namespace game {

ReplayRecorder& ReplayRecorder::Of(engine::Scene& scene) {
    if (ReplayRecorder* recorder = scene.GetSystem<ReplayRecorder>()) return *recorder;
    ReplayRecorder& recorder = scene.AddSystem<ReplayRecorder>();
    // The scene owns the recorder as a system; the tape entry only points at it.
    scene.services().Set<DrivingTape>(std::shared_ptr<DrivingTape>(&recorder, [](DrivingTape*) {}));
    return recorder;
}

void ReplayRecorder::RecordTo(std::filesystem::path file) {
    _file = std::move(file);
}

void ReplayRecorder::Step(DrivingStep& step) {
    if (!ReplayAttempt::LevelRunning()) return;
    if (_attempt.Follow()) {
        _run = ReplayRun{};
        _run.gameVersion = CD_VERSION;
        const LevelManager* levels = LevelManager::Instance.Get();
        _run.level = levels ? levels->selectedLevelId : 0;
        const VehicleManager* roster = VehicleManager::Instance.Get();
        _run.vehicle = roster ? roster->DrivenVehicleId() : 0;
        // This is the steering before the first step, which the player puts back when it replays
        // the run.
        _run.startSteer = step.previousSteer;
        const HPManager* hp = HPManager::Instance.Get();
        _run.startHp = hp ? hp->currentHp() : 0;
        if (levels) _run.fixedStep = levels->time().fixedDeltaTime();
        for (const auto& listener : attemptBegan) listener(_run.level);
    }
    _run.AddStep(step.method, step.acceleration, step.steering);
    _attempt.CountStep();
    _steppedNow = true;
}

void ReplayRecorder::OnFixedStep(engine::Scene& /*scene*/, float /*deltaTime*/) {
    // Were the interval 5, steps 5, 10 and 15 would each add a pose. The flag keeps a fixed step
    // without driving from adding one again for the same count.
    if (_steppedNow && _attempt.steps() % ReplayRun::kPoseInterval == 0)
        _run.poses.push_back(ReplayAttempt::CarPose());
    _steppedNow = false;
    CheckEnded();
}

void ReplayRecorder::OnAfterUpdate(engine::Scene& /*scene*/) {
    CheckEnded();
}

void ReplayRecorder::OnShutdown(engine::Scene& /*scene*/) {
    if (_attempt.active()) End(ReplayRun::End::Quit);
}

void ReplayRecorder::CheckEnded() {
    // Ended answers nothing once the attempt is finished, so checking from both hooks closes it
    // only once.
    if (const auto end = _attempt.Ended()) End(*end);
}

void ReplayRecorder::End(ReplayRun::End end) {
    _run.outcome = _attempt.Finish(end);
    // A run without inputs is neither written nor passed on.
    if (_run.stretches.empty()) return;
    if (_file) WriteRecordFile();
    for (const auto& listener : attemptEnded) listener(_run);
}

void ReplayRecorder::WriteRecordFile() {
    const bool completed = _run.outcome.end == ReplayRun::End::Completed;
    // A completed run in the file gives way only to another completed one, even a slower one;
    // until then each attempt replaces the last.
    if (_keptCompleted && !completed) {
        engine::Log::Info("replay: attempt at level {} not kept: {} holds a completed run", _run.level,
                          _file->string());
        return;
    }
    try {
        WriteReplayFile(*_file, _run);
        // A write that throws skips this, so the flag and the count cover successful writes only.
        _keptCompleted = _keptCompleted || completed;
        ++_written;
        engine::Log::Info("replay: level {} ({} steps, {}) written to {}", _run.level, _run.outcome.steps,
                          completed ? "completed" : "not completed", _file->string());
    } catch (const ReplayError& e) {
        engine::Log::Error("replay: {}", e.what());
    }
}

}  // namespace game
