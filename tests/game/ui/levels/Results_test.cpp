// The results screen over the shipped scene and the level manager's real completion: the reward
// content (the cash and the tripled offer), the statistics after a paid-out triple, the can-do-better
// note over repeated runs, the last level's texts, and what opening the screen does.

#include "game/gameplay/ScoreAddition.h"
#include "tests/game/ui/levels/LevelsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

// Two score tasks, 100 and 200: a run's coin score gives 1 (0), 2 (150) or 3 (300) stars.
TestLevel TwoScoreTasks(int next, int reward) {
    TestLevel level{"Hills", next, reward, 0};
    level.tasks = [](engine::GameObject& root) {
        root.AddComponent<ScoreAddition>().score = 100;
        root.AddComponent<ScoreAddition>().score = 200;
    };
    return level;
}

GameSceneOptions Levels(bool ads = false) {
    GameSceneOptions options;
    options.ads = ads;
    options.levels = {{1, TwoScoreTasks(2, 1500)}, {2, TwoScoreTasks(LevelHandler::kLastLevel, 200)}};
    return options;
}

std::string TextAt(GameScene& game, const std::string& path) {
    return At(game, "Results/Card/" + path).GetComponent<engine::Text>()->text();
}
// Shown on the results, whether or not a modal screen (the rating prompt) covers them now.
bool Shown(GameScene& game, const std::string& path) {
    const engine::GameObject* results = &At(game, "Results");
    for (const engine::GameObject* o = &At(game, "Results/Card/" + path); o != results; o = o->parent())
        if (!o->activeSelf()) return false;
    return true;
}

// Plays the level to its finish with that coin score, then collects.
void Finish(GameScene& game, int level, int score, bool collect = true) {
    game.Play(level);
    game.levels->currentScore = score;
    game.levels->LevelComplete();
    if (collect) game.Click("Results/Card/Reward/Collect");
}

TEST(ResultsScreen, TheRewardOffersThreeTimesItAndATripleWatchedPaysIt) {
    GameScene game(Levels(true));
    game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill"});
    Finish(game, 1, 0, false);
    ASSERT_EQ(game.Current(), "levelCompletedScreen");
    EXPECT_TRUE(Shown(game, "Reward"));
    EXPECT_FALSE(Shown(game, "Stats"));
    EXPECT_EQ(TextAt(game, "Reward/Amount"), "1500");
    EXPECT_EQ(TextAt(game, "Reward/Triple/Amount"), "4500");
    EXPECT_EQ(TextAt(game, "Reward/Tips"),
              "If you scored 100 you would've earned an extra star.\n"
              "If you scored 200 you would've earned an extra star.\n");
    EXPECT_EQ(game.progress().totalCash, 1500);

    Tap(game, "Results/Card/Reward/Triple");
    game.Frames(2);
    ASSERT_TRUE(game.network->FinishFullScreen());
    game.Frames(2);
    EXPECT_EQ(game.progress().totalCash, 4500);
    EXPECT_TRUE(Shown(game, "Stats"));
    EXPECT_FALSE(Shown(game, "Reward"));
    EXPECT_EQ(TextAt(game, "Stats/Numbers/Cash"), "4500");
    EXPECT_EQ(TextAt(game, "Stats/Numbers/Score"), "Score: 0");
}

TEST(ResultsScreen, CollectedShowsTheTimeAndTheScore) {
    GameScene game(Levels());
    game.Play(1);
    game.levels->currentScore = 300;
    game.levels->currentTime = 125.4f;
    game.levels->LevelComplete();
    game.Click("Results/Card/Reward/Collect");
    EXPECT_EQ(TextAt(game, "Stats/Numbers/Time"), "02:05");
    EXPECT_EQ(TextAt(game, "Stats/Numbers/Score"), "Score: 450");  // 1.5 x 300 for three stars
    EXPECT_EQ(TextAt(game, "Stats/Numbers/Cash"), "1500");
    for (int star = 1; star <= 3; ++star)
        EXPECT_TRUE(Shown(game, "Stars/Star " + std::to_string(star) + "/Earned")) << "the reward's stars stay";
}

// The note is for a repeated run that missed a star: never on a first completion, never for three.
TEST(ResultsScreen, CanDoBetterOnlyOnARepeatThatMissedAStar) {
    struct Run {
        int score;
        int stars;
        bool note;
    };
    const Run runs[] = {{0, 1, false}, {150, 2, true}, {300, 3, false}, {0, 1, true}};
    GameScene game(Levels());
    int n = 0;
    for (const Run& run : runs) {
        SCOPED_TRACE("run " + std::to_string(++n));
        Finish(game, 1, run.score);
        ASSERT_EQ(game.levels->currentLevelHandler->StarsEarned(), run.stars);
        EXPECT_EQ(Shown(game, "Better"), run.note);
        game.levels->ExitLevel();
    }
    // A first completion with two stars: no note; a repeat of the last level that missed one: a note.
    Finish(game, 2, 150);
    EXPECT_FALSE(Shown(game, "Better"));
    game.levels->ExitLevel();
    Finish(game, 2, 150);
    EXPECT_TRUE(Shown(game, "Better") && Shown(game, "Last Level"));
}

TEST(ResultsScreen, TheLastLevelHasItsOwnTextsAndControls) {
    GameScene game(Levels());
    game.progress().levelsStars = {3};
    game.Play(2);
    game.levels->currentScore = 150;
    game.levels->currentTime = 61.0f * 60.0f;
    game.levels->LevelComplete();
    game.Click("Results/Card/Reward/Collect");
    EXPECT_TRUE(Shown(game, "Last Level"));
    EXPECT_FALSE(Shown(game, "Stats"));
    EXPECT_FALSE(Shown(game, "Reward"));
    EXPECT_EQ(TextAt(game, "Last Level/Numbers/Time"), "01:00");
    EXPECT_EQ(TextAt(game, "Last Level/Numbers/Score"), "Score: 180");
    EXPECT_EQ(TextAt(game, "Last Level/Numbers/Cash"), "200");
    game.Click("Results/Card/Last Level/Rate");
    EXPECT_EQ(game.Current(), "ratingScreen");
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"garageScreen"});
    EXPECT_FALSE(game.session->IsInGame);
}

TEST(ResultsScreen, OpeningPausesAndAsksForTheTopBannerOnce) {
    GameScene game(Levels(true));
    game.Play(1);
    TakeBannerCalls();
    game.levels->LevelComplete();
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_EQ(TakeBannerCalls(), std::vector<std::string>{"LoadBannerAd(SMART_BANNER, top, True, 0)"});
    game.Click("Results/Card/Reward/Collect");
    EXPECT_EQ(TakeBannerCalls(), std::vector<std::string>{}) << "the switch to the statistics is no opening";
}

TEST(ResultsScreen, NextAndRestartLoadALevel) {
    const std::pair<const char*, int> buttons[] = {{"Results/Card/Stats/Next", 2}, {"Results/Card/Stats/Restart", 1}};
    for (const auto& [button, level] : buttons) {
        SCOPED_TRACE(button);
        GameScene game(Levels());
        Finish(game, 1, 0);
        Tap(game, button);
        EXPECT_EQ(game.Current(), "loadingScreen");
        EXPECT_EQ(game.levels->selectedLevelId, level);
    }
}

// The results pause the game; leaving for the garage unpauses while the level is still in game, since after
// it the session could not, and the menus would stand still with the sound paused.
TEST(ResultsScreen, GarageLeavesTheLevelWithTheMenusRunning) {
    const std::pair<int, const char*> cases[] = {{1, "Results/Card/Stats/Garage"}, {2, "Results/Card/Last Level/Garage"}};
    for (const auto& [level, button] : cases) {
        SCOPED_TRACE(button);
        GameScene game(Levels());
        if (level == 2) game.progress().levelsStars = {3};
        Finish(game, level, 0);
        ASSERT_TRUE(game.session->IsPaused);
        game.Click(button);
        EXPECT_EQ(game.Current(), "garageScreen");
        EXPECT_FALSE(game.session->IsInGame);
        EXPECT_FALSE(game.session->IsPaused);
        EXPECT_EQ(game.scene.time().timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace game::testing
