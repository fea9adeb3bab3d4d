// The star rule over a level's tasks and the texts of each kind of task.

#include "game/gameplay/CertainCarAddition.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HiddenCollectablesAddition.h"
#include "game/gameplay/TimeAddition.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A level's top object built in the running scene: its tasks first, then the handler that finds them.
class TasksTest : public ::testing::Test {
  protected:
    // Puts a task on the level's object. All tasks of a test are added before Handler() is called,
    // because the handler looks for them on that object.
    template <class T>
    T& Add() {
        return root.AddComponent<T>();
    }
    LevelHandler& Handler() { return root.AddComponent<LevelHandler>(); }

    // Must stay declared before root: members are initialised in this order, and root is created
    // in this game's scene.
    GameScene game;
    engine::GameObject& root = game.scene.CreateObject("Level");
};

TEST_F(TasksTest, OneTaskGivesThreeStarsOrOne) {
    Add<ScoreAddition>().score = 100;
    LevelHandler& level = Handler();
    // Adding the handler is enough to make it the level manager's current one; the test sets
    // nothing itself.
    EXPECT_EQ(game.levels->currentLevelHandler.Get(), &level);
    // The score starts at 0, below the 100 asked for. With a single task there is no middle
    // result: failing gives 1 star and passing gives all 3.
    EXPECT_EQ(level.StarsEarned(), 1);
    game.levels->currentScore = 250;
    EXPECT_EQ(level.StarsEarned(), 3);
}

TEST_F(TasksTest, TwoTasksOneDoneGiveTwoStarsAndTheOthersTip) {
    Add<ScoreAddition>().score = 100;
    Add<TimeAddition>().timeToComplete = 90.0f;
    LevelHandler& level = Handler();
    game.levels->currentScore = 250;
    // 92.5 s against a limit of 90 gives the 2.50 seconds in the tip. The score task is done, so
    // it adds no text.
    game.levels->currentTime = 92.5f;
    EXPECT_EQ(level.StarsEarned(), 2);
    EXPECT_EQ(level.GetTips(), "If you finished 2.50 seconds faster you would've earned an extra star.\n");
    game.levels->currentTime = 80.0f;
    EXPECT_EQ(level.StarsEarned(), 3);
    // With every task done there are no tips to join, and the fixed praise takes their place.
    EXPECT_EQ(level.GetTips(), "Well Played!");
}

TEST_F(TasksTest, ScoreMustBeBeaten) {
    auto& task = Add<ScoreAddition>();
    task.score = 500;
    // Exactly the score asked for is not enough: the task stays orange and still gives its tip
    // until the score is higher.
    game.levels->currentScore = 500;
    EXPECT_FALSE(task.IsCompleted());
    EXPECT_EQ(task.GetDescriptionAndStats(), "<color=orange>Score: 500 / 500</color>");
    EXPECT_EQ(task.GetTipIfNotCompleted(), "If you scored 500 you would've earned an extra star.\n");
    game.levels->currentScore = 750;
    EXPECT_EQ(task.GetDescriptionAndStats(), "<color=green>Score: 750 / 500</color>");
    EXPECT_EQ(task.GetTipIfNotCompleted(), "");
}

TEST_F(TasksTest, TimeShowsMinutesAndSeconds) {
    auto& task = Add<TimeAddition>();
    task.timeToComplete = 90.0f;
    game.levels->currentTime = 30.0f;
    // 90 seconds are shown as 01:30. The colour is green as long as the current time, here 30 s,
    // is below the limit.
    EXPECT_EQ(task.GetDescriptionAndStats(), "<color=green>Hidden timer beaten: 01:30</color>");
    game.levels->currentTime = 90.0f;  // equal is not beaten
    EXPECT_FALSE(task.IsCompleted());
}

TEST_F(TasksTest, HiddenCollectablesCountTheMissedOnes) {
    auto& task = Add<HiddenCollectablesAddition>();
    // With nothing to find, nothing was missed, so a level whose list is empty does not lose a
    // star.
    EXPECT_TRUE(task.IsCompleted());  // an empty list
    std::vector<CollectableItem*> items;
    for (int i = 0; i < 4; ++i) {
        items.push_back(&game.scene.CreateObject("Gem", &root).AddComponent<CollectableItem>());
        task.hiddenCollectables.emplace_back(items.back());
    }
    // One of four is collected: the tip counts the 3 missed, while the description counts the 1
    // found.
    items[0]->isCollected = true;
    EXPECT_EQ(task.GetTipIfNotCompleted(), "You missed 3 collectibles to earn an extra star.\n");
    EXPECT_EQ(task.GetDescriptionAndStats(), "<color=orange>Hidden Collectable collected: 1/4</color>");
    // Three are collected now, so a single one is missed and the tip must switch to the singular
    // word.
    items[1]->isCollected = items[2]->isCollected = true;
    EXPECT_EQ(task.GetTipIfNotCompleted(), "You missed 1 collectible to earn an extra star.\n");
}

TEST_F(TasksTest, CertainCarComparesTheSelectedVehicle) {
    auto& task = Add<CertainCarAddition>();
    task.carId = GameScene::kCashCar;
    EXPECT_EQ(task.GetDescriptionAndStats(), "<color=orange>Required car for level: Pickup</color>");
    EXPECT_EQ(task.GetTipIfNotCompleted(),
              "If you completed level with Pickup you would've earned an extra star.\n");
    // The task compares the selected vehicle's id alone; whether the player owns that vehicle
    // plays no part.
    game.roster->SetVehicle(GameScene::kCashCar);  // locked, but selected
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(TasksTest, TheDescriptionStartsWithTheSecondTask) {
    Add<ScoreAddition>().score = 1;
    Add<ScoreAddition>().score = 2;
    LevelHandler& level = Handler();
    // Both tasks are open at score 0, yet the line of the first, which would read 0 / 1, is left
    // out. A level with one task therefore has nothing to list here.
    EXPECT_EQ(level.GetAdditionDescription(), "<color=orange>Score: 0 / 2</color>\n");
}

}  // namespace
}  // namespace game::testing
