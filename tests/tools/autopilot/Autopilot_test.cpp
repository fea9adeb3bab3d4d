// The autopilot finishes the shipped levels as a player would: through the driving controls' store in
// either scheme that has one, and not otherwise.
#include "tools/autopilot/Autopilot.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/VehicleController.h"
#include "game/core/SaveDataManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/vehicles/VehicleControlManager.h"
#include "game/vehicles/VehicleManager.h"
#include "tools/autopilot/LevelRun.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace autopilot {
namespace {

using game::SettingsData;

Result Drive(HeadlessGame& game, int level, Collect collect = Collect::Route) {
    LevelRunOptions run;
    run.level = level;
    run.drive.collect = collect;
    return DriveLevel(game.scene(), [&game] { game.RunFrame(); }, run);
}

TEST(Autopilot, FinishesTheShippedLevelsWithTheStarter) {
    HeadlessGame game;  // one game, as a player goes on from level to level
    for (int level = 1; level <= 3; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const Result r = Drive(game, level);
        ASSERT_TRUE(r.completed) << r.reason;
        EXPECT_EQ(r.gates, r.gatesTotal);
        EXPECT_GE(r.stars, 1);
        EXPECT_GT(r.cash, 0);
        EXPECT_GT(r.time, 5.0f);
        // Stopped inside the zone's middle: the level manager counted the completion.
        EXPECT_FALSE(game::LevelManager::Instance->isLevelInProgress);
        EXPECT_EQ(game::LevelManager::Instance->currentSessionLevelCompleted, level);
    }
}

// Nothing but the scene's clock decides a run, so the validation's figures repeat from run to run.
TEST(Autopilot, RepeatsARunExactly) {
    Result runs[2];
    for (Result& r : runs) {
        HeadlessGame game;
        r = Drive(game, 3, Collect::All);
    }
    ASSERT_TRUE(runs[0].completed) << runs[0].reason;
    EXPECT_EQ(runs[0].time, runs[1].time);
    EXPECT_EQ(runs[0].hits, runs[1].hits);
    EXPECT_EQ(runs[0].recoveries, runs[1].recoveries);
}

TEST(Autopilot, DrivesWithTheArrowsAndTakesTheHiddenItemsWhenAsked) {
    HeadlessGame game;
    game::SaveDataManager::Instance->settings.inputMethod = SettingsData::InputMethod::Arrows;
    const Result r = Drive(game, 1, Collect::All);
    ASSERT_TRUE(r.completed) << r.reason;
    EXPECT_EQ(r.hidden, r.hiddenTotal);
    EXPECT_GT(r.hiddenTotal, 0);
}

// The store is its only way to the car: with the step that turns the store into the car's inputs
// switched off, the car stays where the level put it and the autopilot gives up rather than drive.
TEST(Autopilot, MovesTheCarOnlyThroughTheControlsStore) {
    HeadlessGame game;
    game::VehicleControlManager::Instance->SetEnabled(false);
    const engine::VehicleController* car = nullptr;
    LevelRunOptions run;
    run.level = 1;
    glm::vec3 start{0.0f};
    run.onProgress = [](const std::string&) {};
    const Result r = DriveLevel(game.scene(), [&] {
        game.RunFrame();
        if (!car && game::LevelManager::Instance->isLevelInProgress) {
            car = game::VehicleManager::Instance->currentVehicleController.Get();
            start = car->transform().position();
        }
    }, run);
    EXPECT_FALSE(r.completed);
    EXPECT_EQ(r.reason, "stuck");
    ASSERT_NE(car, nullptr);
    EXPECT_LT(glm::length(car->transform().position() - start), 0.5f);
    EXPECT_EQ(car->throttleInput, 0.0f);
}

TEST(Autopilot, RefusesTheTiltScheme) {
    HeadlessGame game;
    game::SaveDataManager::Instance->settings.inputMethod = SettingsData::InputMethod::Tilt;
    const Result r = Drive(game, 1);
    EXPECT_FALSE(r.completed);
    EXPECT_NE(r.reason.find("tilt"), std::string::npos) << r.reason;
}

}  // namespace
}  // namespace autopilot
