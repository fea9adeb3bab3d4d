// The level-info screen over a running level: it lists every task of the level with its progress,
// pauses the level while it is open and returns to it, running, with Drive on.

#include "game/gameplay/ScoreAddition.h"
#include "game/gameplay/TimeAddition.h"
#include "tests/game/ui/levels/LevelsFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(LevelInfoScreen, ListsTheRunningLevelsTasksWhilePaused) {
    GameSceneOptions options;
    options.levels[1].tasks = [](engine::GameObject& root) {
        root.AddComponent<TimeAddition>().timeToComplete = 90.0f;
        root.AddComponent<ScoreAddition>().score = 500;
    };
    GameScene game(options);
    game.Play(1);
    game.levels->currentScore = 250;
    ASSERT_EQ(game.Current(), "inGameScreen");
    Tap(game, "In Game/Tasks");
    ASSERT_EQ(game.Current(), "levelInfoScreen");
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_EQ(At(game, "Level Info/Card/Text").GetComponent<engine::Text>()->text(),
              "<color=green>Hidden timer beaten: 01:30</color>\n"
              "<color=orange>Score: 250 / 500</color>\n");
    Tap(game, "Level Info/Card/Close");
    EXPECT_EQ(game.Current(), "inGameScreen");
    EXPECT_FALSE(game.session->IsPaused);
}

// Outside a level there are no tasks to list: the screen keeps the text it was given.
TEST(LevelInfoScreen, OutsideALevelKeepsItsText) {
    GameScene game;
    auto* info = game.ui->levelInfoScreen.Get();
    info->Setup("Reach the finish.");
    game.ui->OpenScreenNamed("levelInfoScreen");
    EXPECT_EQ(At(game, "Level Info/Card/Text").GetComponent<engine::Text>()->text(), "Reach the finish.");
}

}  // namespace
}  // namespace game::testing
