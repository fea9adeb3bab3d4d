// The level lifecycle: the loading routine's waits, maps kept across levels, completion storing stars
// and cash, the final score, tripled cash, skipping, the last level and the clock.

#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HiddenCollectablesAddition.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// The waits end on frame boundaries, so measured times are compared with a tolerance of three
// frames, 0.05 s.
constexpr double kFrame = 1.0 / 60.0;

// Runs frames from now until the level is being played; the seconds that took (virtual real time).
double SecondsUntilPlaying(GameScene& game, const std::function<void(double elapsed)>& during = {}) {
    const double start = game.scene.time().realtimeSinceStartup();
    // The cap of 6000 frames, about 100 seconds at this frame length, ends the loop when a load
    // never finishes; the caller's check of the time then fails instead of the test hanging.
    for (int i = 0; i < 6000 && !game.levels->isLevelInProgress; ++i) {
        // Called before the frame runs, so a change made here is already in place for that frame.
        if (during) during(game.scene.time().realtimeSinceStartup() - start);
        game.scene.RunFrame();
    }
    return game.scene.time().realtimeSinceStartup() - start;
}

GameSceneOptions WithAds() {
    GameSceneOptions options;
    options.ads = true;
    return options;
}

TEST(LevelLoading, WaitsOnlyTheFixedPausesWithoutAnInterstitial) {
    GameScene game(WithAds());
    game.Outcomes(sdk::ads::AdFormat::Interstitial, {"fill"});  // the preloaded one is ready
    game.Frames(2);
    game.TakeAdCalls();
    game.levels->SetLevel(1, false);
    EXPECT_EQ(game.Current(), "loadingScreen");
    const double took = SecondsUntilPlaying(game);
    EXPECT_NEAR(took, 1.5 + 0.5, 3 * kFrame);
    EXPECT_EQ(game.Current(), "inGameScreen");
    EXPECT_TRUE(game.session->IsInGame);
    EXPECT_EQ(game.TakeAdCalls(),
              (std::vector<std::string>{"DestroyBannerAd(False)", "Got request to cancel interstitial.."}));
    EXPECT_EQ(game.hud->levelTitle->text(), "LVL 1");
    EXPECT_EQ(game.hud->timeText->text(), "00:00");
}

TEST(LevelLoading, WaitsForAnInterstitialWhileItLoadsThenThePause) {
    GameScene game(WithAds());  // the preloaded interstitial is still loading
    game.TakeAdCalls();
    game.levels->SetLevel(1, true);
    bool loaded = false;
    double closedAt = 0.0;
    const double took = SecondsUntilPlaying(game, [&](double elapsed) {
        if (elapsed >= 2.5 && !loaded) {  // loaded one second into the wait
            game.Outcomes(sdk::ads::AdFormat::Interstitial, {"fill"});
            loaded = true;
        }
        // The advert covers the game, so the routine waits behind it: the player closes it at once.
        if (closedAt == 0.0 && game.network->CloseFullScreen()) closedAt = elapsed;
    });
    ASSERT_GT(closedAt, 2.5 + 2.0);  // its close button comes 2 s after it opened
    EXPECT_NEAR(took, closedAt, 4 * kFrame) << "the half second ran out under the advert";
    EXPECT_EQ(game.TakeAdCalls(), (std::vector<std::string>{"DestroyBannerAd(False)", "LoadInterstitialAd(True, True)",
                                                            "Got request to cancel interstitial.."}));
}

TEST(LevelLoading, GivesUpOnAnInterstitialAfterThreeSecondsAndShowsTheLevelAtOnce) {
    GameScene game(WithAds());  // the interstitial never loads
    game.levels->SetLevel(1, true);
    const double took = SecondsUntilPlaying(game);
    EXPECT_NEAR(took, 1.5 + 3.0, 3 * kFrame);  // no end-of-frame wait and no half second
    EXPECT_GT(game.levels->InterstitialWaitTime, 3.0f);
    EXPECT_EQ(game.TakeAdCalls().back(), "Got request to cancel interstitial..");
    EXPECT_FALSE(game.ads->intWantedVisible[0]);  // it will not pop up over the level
}

TEST(LevelLoading, WhilePausedTheBoundStandsStillUntilTheLoadStops) {
    GameScene game(WithAds());  // the interstitial is loading throughout
    game.Play(1);
    game.session->SetPause(true);
    game.levels->RestartLevel(true);
    game.Seconds(10.0);
    EXPECT_FALSE(game.levels->isLevelInProgress);
    EXPECT_EQ(game.levels->InterstitialWaitTime, 0.0f);
    game.Outcomes(sdk::ads::AdFormat::Interstitial, {"no_fill"});  // the load failed
    EXPECT_NEAR(SecondsUntilPlaying(game), 0.5, 3 * kFrame);
    EXPECT_FALSE(game.session->IsPaused);
}

TEST(LevelLoading, AMapSharedByTheNextLevelIsKeptAndAnotherReplacesIt) {
    GameScene game;
    game.Play(1);
    // A weak handle lets the test see the map go: it still points to the object through level 2
    // and must be empty once level 3 has brought in another map.
    const engine::Weak<engine::GameObject> hills = game.levels->currentMap();
    ASSERT_TRUE(hills);
    EXPECT_EQ(hills->name(), "Hills");
    game.Play(2);
    EXPECT_EQ(game.levels->currentMap(), hills.Get());
    // The count of builds backs up the pointer comparison: the map was not built a second time for
    // level 2.
    EXPECT_EQ(game.mapsBuilt["Hills"], 1);
    game.Play(3);
    EXPECT_EQ(game.levels->currentMap()->name(), "Dunes");
    EXPECT_FALSE(hills);
}

TEST(LevelLoading, AMissingLevelLeavesForTheGarageAndTellsThePlayer) {
    GameScene game;
    game.Play(99);  // no level file has this id: the game ships levels 1-20
    game.Seconds(3.0);
    EXPECT_FALSE(game.session->IsInGame);
    EXPECT_EQ(game.Current(), "garageScreen");
    EXPECT_TRUE(game.box->visible());
    EXPECT_FALSE(game.levels->loading());
}

TEST(LevelLoading, ASecondLoadWhileOneRunsIsRefused) {
    GameScene game;
    game.levels->SetLevel(1, false);
    // Asked for while level 1 is still loading, so it must change nothing: the selected level
    // stays 1 and that load runs to its end.
    game.levels->SetLevel(3, false);
    game.Seconds(3.0);
    EXPECT_EQ(game.levels->selectedLevelId, 1);
    EXPECT_TRUE(game.levels->isLevelInProgress);
}

TEST(LevelCompletion, StoresTheBestStarsAndPaysEveryTime) {
    GameSceneOptions options;
    // Level 1 gets two tasks. The item is never marked as collected, so that task fails in both
    // runs and the score task alone decides between 2 stars and 1.
    options.levels[1].tasks = [](engine::GameObject& root) {  // a score task and a hidden item
        root.AddComponent<ScoreAddition>().score = 200;
        root.AddComponent<HiddenCollectablesAddition>().hiddenCollectables.emplace_back(
            &root.AddComponent<CollectableItem>());
    };
    GameScene game(options);
    game.Play(1);
    // One coin is enough to beat the score of 200; the second run collects none and so fails this
    // task too.
    game.levels->CoinCollected();
    game.levels->LevelComplete();  // the score task only: 2 stars
    EXPECT_TRUE(game.levels->isFirstTimeCompleted());
    EXPECT_EQ(game.progress().levelsStars, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(game.progress().totalCash, 100);
    // The progress is already in the preferences when LevelComplete returns, before any reward
    // button is used.
    EXPECT_NE(game.prefs->inner.GetString("ProgressData"), "");
    EXPECT_EQ(game.Current(), "levelCompletedScreen");
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_EQ(game.results->rewardCashText->text(), "100");
    EXPECT_EQ(game.results->rewardCashTripleText->text(), "300");
    EXPECT_EQ(game.results->tipsText->text(), "You missed 1 collectible to earn an extra star.\n");

    game.Play(1);
    game.levels->LevelComplete();  // nothing: 1 star
    EXPECT_FALSE(game.levels->isFirstTimeCompleted());
    // The second run earned 1 star, but the stored 2 is the better result and stays. Cash has no
    // such rule: another 100 is paid, which makes 200.
    EXPECT_EQ(game.progress().levelsStars, (std::vector<std::int32_t>{2}));
    EXPECT_EQ(game.progress().totalCash, 200);
    // Counts completions and not different levels, so level 1 finished twice gives 2.
    EXPECT_EQ(game.levels->currentSessionLevelCompleted, 2);
}

TEST(LevelCompletion, CollectRewardGivesTheFinalScore) {
    struct Case {
        int coins;
        int basicScore;
        int stars;
        int score;
    };
    // The rows fit 250 a coin plus the basic score, times 1, 1.2 or 1.5 for one, two or three
    // stars, cut down to a multiple of ten. Three coins and 1000 make 1750; times 1.5 that is
    // 2625, so 2620. One coin with no basic score gives 375, so 370.
    const Case cases[] = {{3, 1000, 3, 2620}, {3, 1000, 2, 2100}, {3, 1000, 1, 1750}, {1, 0, 3, 370}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, basic " + std::to_string(c.basicScore));
        GameSceneOptions options;
        options.levels[1].basicScore = c.basicScore;
        // The star count is captured by value, so the builder holds its own copy whenever the
        // scene runs it.
        options.levels[1].tasks = [stars = c.stars](engine::GameObject& root) {
            // Tasks that the coin score (at most 750) beats or not, so the run earns the stars asked for.
            root.AddComponent<ScoreAddition>().score = stars == 1 ? 100000 : 0;
            // For 3 stars both tasks ask for more than 0, for 2 stars the second asks for 100000,
            // and for 1 star both do.
            root.AddComponent<ScoreAddition>().score = stars == 3 ? 0 : 100000;
        };
        GameScene game(options);
        game.Play(1);
        for (int i = 0; i < c.coins; ++i) game.levels->CoinCollected();
        game.levels->LevelComplete();
        game.levels->CollectReward();
        EXPECT_EQ(game.levels->currentScore, c.score);
        EXPECT_EQ(game.results->statsScoreText->text(), "Score: " + std::to_string(c.score));
    }
}

// The rewarded advert now on screen is watched to the end: the network reports the reward, then the close.
void WatchRewardedAdvert(GameScene& game) {
    game.Frames(2);
    ASSERT_TRUE(game.network->FinishFullScreen());
    game.Frames(2);
}

TEST(LevelCompletion, TripledCashIsThreeTimesTheReward) {
    GameScene game(WithAds());
    game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill"});
    game.Play(1);
    game.levels->LevelComplete();
    game.levels->TripleCash();
    WatchRewardedAdvert(game);
    EXPECT_EQ(game.progress().totalCash, 300);
    EXPECT_EQ(game.results->statsCashText->text(), "300");
}

TEST(LevelCompletion, NextLevelAfterTheLastLeavesForTheGarage) {
    GameScene game;
    game.Play(3);
    game.levels->LevelComplete();
    game.levels->CollectReward();
    // rfind with position 0 can match only at the start, so this checks the prefix and leaves the
    // number open.
    EXPECT_EQ(game.results->statsLastLevelScoreText->text().rfind("Score: ", 0), 0u);
    game.levels->NextLevel(true);
    EXPECT_FALSE(game.session->IsInGame);
    EXPECT_EQ(game.Current(), "garageScreen");
    // Leaving for the garage also drops the map and turns the camera off, so nothing of the level
    // stays in view.
    EXPECT_EQ(game.levels->currentMap(), nullptr);
    EXPECT_FALSE(game.camera->enabled());
}

TEST(LevelCompletion, SkippingKeepsTheStarsOfAnOpenedLevelAndOpensANewOneWithNone) {
    GameScene game(WithAds());
    game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill", "fill"});  // the second is loaded after the close
    game.Outcomes(sdk::ads::AdFormat::Interstitial, {"fill"});  // ready: the loads do not wait for one
    game.Play(1);
    game.levels->LevelComplete();  // no coin: the score task fails, 1 star
    game.Play(1);
    game.levels->SkipLevel();
    WatchRewardedAdvert(game);
    EXPECT_EQ(game.progress().levelsStars, (std::vector<std::int32_t>{1}));
    game.Play(2);
    game.levels->SkipLevel();
    WatchRewardedAdvert(game);
    EXPECT_EQ(game.progress().levelsStars, (std::vector<std::int32_t>{1, 0}));
    EXPECT_EQ(game.progress().LevelsCompleted(), 1);
}

TEST(LevelClock, RunsOnGameTimeRefreshesTheClockOnceASecondAndStopsAtCompletion) {
    GameScene game;
    game.Play(1);
    game.Seconds(1.5);
    EXPECT_NEAR(game.levels->currentTime, 1.5f, 0.05f);
    // The text shows whole seconds that have passed, so 1.5 s reads as 00:01 and is not rounded
    // up.
    EXPECT_EQ(game.hud->timeText->text(), "00:01");
    game.session->SetPause(true);
    game.Seconds(5.0);
    EXPECT_NEAR(game.levels->currentTime, 1.5f, 0.05f);
    game.session->SetPause(false);
    game.Seconds(1.0);
    game.levels->LevelComplete();
    // Compared exactly after one more second, since the clock must not move at all once the level
    // is complete.
    const float atFinish = game.levels->currentTime;
    game.Seconds(1.0);
    EXPECT_EQ(game.levels->currentTime, atFinish);
}

}  // namespace
}  // namespace game::testing
