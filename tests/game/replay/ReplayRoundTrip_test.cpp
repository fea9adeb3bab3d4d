// A drive recorded on the shipped game scene and replayed on a fresh one, at other frame rates, ends
// in the same pose bit for bit; the recorder keeps the right attempt and writes it when the game quits;
// a run this game cannot play is refused with the reason.

#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRecorder.h"
#include "game/replay/ReplayRun.h"
#include "game/vehicles/SteeringWheelInput.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace game::testing {
namespace {

using Input = InputControlManager::Input;
using Method = SettingsData::InputMethod;

// A wall across the road ahead of level 1's start, so the drive takes a hit and the cooldown counts.
GameSceneOptions WithWall(int fps) {
    // Both the recording and its replays build their scene here. They must share the same wall and
    // score, or the drive would meet a different level and end elsewhere; the frame rate is the
    // one thing that varies.
    GameSceneOptions options;
    options.fps = fps;
    options.levels[1].tasks = [](engine::GameObject& root) {
        root.AddComponent<ScoreAddition>().score = 200;
        engine::GameObject& wall = root.scene().CreateObject("Wall", &root);
        wall.transform().SetPosition({10.0f, 1.0f, 25.0f});
        wall.AddComponent<engine::BoxCollider>(glm::vec3(30.0f, 2.0f, 1.0f));
    };
    return options;
}

// A player's few seconds: arrows with the pedal held, a swerve, the wheel scheme mid-run, the reverse.
void Drive(GameScene& game) {
    // Lasts 4.7 seconds in all (1.5 + 0.6 + 0.4 + 1.2 + 1.0). Each change of input gives the
    // recorder a reason to begin a new stretch, which the test's minimum of four relies on.
    game.session->ChangeInputMethod(static_cast<int>(Method::Arrows));
    game.inputs->SetValue(Input::Acceleration, 1.0f);
    game.Seconds(1.5);
    game.inputs->SetValue(Input::Rotate, 1.0f);
    game.Seconds(0.6);
    game.inputs->SetValue(Input::Rotate, -1.0f);
    game.Seconds(0.4);
    game.session->ChangeInputMethod(static_cast<int>(Method::SteeringWheel));
    // The pedal is set again after the switch, so the drive does not depend on a value surviving a
    // change of scheme.
    game.inputs->SetValue(Input::Acceleration, 1.0f);
    game.inputs->steeringWheelInput.Get()->wheelAngle = -90.0f;
    game.Seconds(1.2);
    game.inputs->SetValue(Input::Acceleration, -1.0f);
    game.Seconds(1.0);
}

// Plays the run in a scene of its own and returns how it ended. The player is installed before
// Begin starts it, then frames run until an outcome appears. The outcome is returned by value
// because the scene is destroyed on return.
ReplayRun::Outcome Replay(const ReplayRun& run, int fps) {
    GameScene game(WithWall(fps));
    ReplayPlayer& player = ReplayPlayer::Install(game.scene, run);
    player.Begin(game.scene);
    // The cap turns a replay that never finishes into a failure instead of a hang. Even at 144
    // frames a second, 100000 frames are over eleven minutes, far beyond this drive.
    for (int i = 0; i < 100000 && !player.outcome(); ++i) game.scene.RunFrame();
    if (!player.outcome()) throw std::runtime_error("the replay never ended");
    return *player.outcome();
}

TEST(ReplayRoundTrip, ADriveReplaysToTheSamePoseBitForBitAtAnyFrameRate) {
    engine::testing::TempDir dir;
    const auto file = dir / "drive.cdreplay";
    glm::vec3 start{};
    int hitsTaken = 0;
    {
        GameScene game(WithWall(60));
        // Recording is set up before the level starts, so the attempt is covered from its first
        // step.
        ReplayRecorder::Of(game.scene).RecordTo(file);
        game.Play(1);
        start = game.roster->currentVehicleController.Get()->transform().position();
        Drive(game);
        // Hits are read while the attempt is still running, before leaving the level can change
        // them.
        hitsTaken = game.hp->hpHits - game.hp->currentHp();
        game.levels->ExitLevel();
        game.Frames(1);
    }
    // The scene is gone by now. Finding Left here, and not Quit, shows that leaving the level
    // ended the attempt before the scene's destruction could.
    const ReplayRun run = ReadReplayFile(file);
    ASSERT_EQ(run.outcome.end, ReplayRun::End::Left);
    EXPECT_EQ(run.level, 1);
    EXPECT_GT(glm::distance(run.outcome.pose.position, start), 10.0f) << "the drive went somewhere";
    EXPECT_GE(hitsTaken, 1) << "the drive reached the wall";
    EXPECT_GE(run.stretches.size(), 4u);
    // The division drops the remainder, so a last interval that was not completed has no pose.
    EXPECT_EQ(run.poses.size(), run.outcome.steps / ReplayRun::kPoseInterval);
    // The recording ran at 60, so this covers the same rate, a slower one and a faster one.
    for (const int fps : {60, 30, 144}) {
        SCOPED_TRACE("replayed at " + std::to_string(fps) + " fps");
        const ReplayRun::Outcome replayed = Replay(run, fps);
        // The differences come back as texts, so a failure prints which values drifted.
        EXPECT_EQ(ReplayDifferences(run.outcome, replayed), std::vector<std::string>{});
    }
}

TEST(ReplayRecorder, KeepsTheCompletedAttemptAndWritesAnUnfinishedOneWhenTheGameQuits) {
    engine::testing::TempDir dir;
    const auto completedFile = dir / "completed.cdreplay";
    const auto quitFile = dir / "quit.cdreplay";
    std::uint32_t completedSteps = 0;
    {
        GameScene game;
        ReplayRecorder& recorder = ReplayRecorder::Of(game.scene);
        recorder.RecordTo(completedFile);
        game.Play(1);
        game.inputs->SetValue(Input::Acceleration, 1.0f);
        game.Seconds(1.0);
        game.levels->LevelComplete();  // as the finish zone calls it
        game.Frames(1);
        // The completed run must be on disk one frame after the finish, while the game is still
        // running; its step count is read now for comparison later.
        ASSERT_EQ(recorder.written(), 1);
        completedSteps = ReadReplayFile(completedFile).outcome.steps;
        game.levels->RestartLevel(false);
        // The restarted level is not in progress straight away, so frames run until it is, 1000 at
        // most. Driving earlier would not count towards the new attempt.
        for (int i = 0; i < 1000 && !game.levels->isLevelInProgress; ++i) game.Frames(1);
        game.inputs->SetValue(Input::Acceleration, 1.0f);
        // Twice as long as the completed attempt, so its step count would differ if it overwrote
        // the file.
        game.Seconds(2.0);
        game.levels->ExitLevel();
        game.Frames(1);
        EXPECT_EQ(recorder.written(), 1) << "an unfinished attempt does not replace a completed one";
    }
    // Read after the scene is destroyed, so the write on quitting must leave the completed run
    // alone too.
    const ReplayRun kept = ReadReplayFile(completedFile);
    EXPECT_EQ(kept.outcome.end, ReplayRun::End::Completed);
    EXPECT_EQ(kept.outcome.steps, completedSteps);
    EXPECT_EQ(kept.outcome.stars, 1);
    {
        GameScene game;
        ReplayRecorder::Of(game.scene).RecordTo(quitFile);
        game.Play(2);
        game.inputs->SetValue(Input::Acceleration, 1.0f);
        game.Seconds(1.0);
    }  // quits mid-level
    // No level exit was called, so this file depends on the scene's destruction writing the
    // attempt.
    const ReplayRun quit = ReadReplayFile(quitFile);
    EXPECT_EQ(quit.outcome.end, ReplayRun::End::Quit);
    EXPECT_EQ(quit.level, 2);
    // One second of driving must give more than 40 steps, so a file holding just the start would
    // fail.
    EXPECT_GT(quit.outcome.steps, 40u);
    EXPECT_FALSE(std::filesystem::exists(quitFile.string() + ".part"));
}

TEST(ReplayPlayer, RefusesARunThisGameCannotPlay) {
    // The smallest run used here: one step, with an outcome that counts one. Each case then breaks
    // a single value.
    const auto valid = [] {
        ReplayRun run;
        run.level = 1;
        run.AddStep(Method::Arrows, 1.0f, 0.0f);
        run.outcome.steps = 1;
        return run;
    };
    struct Case {
        const char* name;
        std::function<void(ReplayRun&)> spoil;
        const char* error;
    };
    // The step is expected with nine significant digits, enough to tell floats apart, so 0.01f
    // appears as 0.00999999978.
    const std::vector<Case> cases = {
        {"a level the game lacks", [](ReplayRun& r) { r.level = 99; }, "level 99, which this game does not have"},
        {"a vehicle the game lacks", [](ReplayRun& r) { r.vehicle = 99; }, "vehicle 99, which this game does not have"},
        {"another physics step", [](ReplayRun& r) { r.fixedStep = 0.01f; }, "physics step of 0.00999999978 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene game;
        ReplayRun run = valid();
        c.spoil(run);
        // Installing sits outside the try block and has to accept the run; the refusal is expected
        // from Begin.
        ReplayPlayer& player = ReplayPlayer::Install(game.scene, run);
        try {
            player.Begin(game.scene);
            ADD_FAILURE() << "accepted";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
        // The refusal must come before any level load begins. Each case has its own game, so an
        // earlier one cannot affect this.
        EXPECT_FALSE(game.levels->loading()) << "nothing was started";
    }
}

}  // namespace
}  // namespace game::testing
