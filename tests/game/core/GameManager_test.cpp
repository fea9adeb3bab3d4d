// The session: the pause and the back key, the app going to the background, the rewards and the order
// of their events, the rating prompt over several runs, the store page and the review flow.

#include "engine/audio/AudioListener.h"
#include "engine/core/UrlOpener.h"
#include "engine/io/Settings.h"
#include "sdk/android/AndroidHost.h"
#include "sdk/review/ReviewService.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

TEST(SessionPause, OnlyALevelCanBePausedAndOnlyAChangeActs) {
    GameScene game;
    game.session->SetPause(true);  // in the menus: nothing
    EXPECT_FALSE(game.session->IsPaused);
    EXPECT_FLOAT_EQ(game.scene.time().timeScale(), 1.0f);

    game.Play(1);
    game.session->SetPause(false);  // not paused: nothing
    EXPECT_FALSE(game.session->IsPaused);
    game.session->SetPause(true);
    game.session->SetPause(true);
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_FLOAT_EQ(game.scene.time().timeScale(), 0.0f);
    EXPECT_TRUE(engine::AudioListener::pause());
    game.session->SetPause(false);
    EXPECT_FLOAT_EQ(game.scene.time().timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause());

    // Leaving a paused level keeps the pause through the menus until the next level runs.
    game.session->SetPause(true);
    game.levels->ExitLevel();
    game.session->SetPause(false);
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_FLOAT_EQ(game.scene.time().timeScale(), 0.0f);
    game.Play(2);
    EXPECT_FALSE(game.session->IsPaused);
    EXPECT_FLOAT_EQ(game.scene.time().timeScale(), 1.0f);
}

TEST(SessionBackKey, PausesARunningLevelAndTogglesTheBackScreenOtherwise) {
    struct Case {
        const char* name;
        bool inLevel;
        bool completed;          // on the results, which pause the level
        std::string afterFirst;  // the screen shown after one press
        bool pausedAfter;
    };
    const Case cases[] = {
        {"menus", false, false, "backscreen", false},
        {"running level", true, false, "pauseScreen", true},
        {"results of a level", true, true, "backscreen", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene game;
        if (c.inLevel) game.Play(1);
        if (c.completed) game.levels->LevelComplete();
        const std::string before = game.Current();
        game.PressBack();
        EXPECT_EQ(game.Current(), c.afterFirst);
        EXPECT_EQ(game.session->IsPaused, c.pausedAfter);
        game.PressBack();  // the back screen closes again; the pause screen gets the back screen over it
        EXPECT_EQ(game.Current(), c.afterFirst == "backscreen" ? before : "backscreen");
        EXPECT_EQ(game.session->IsPaused, c.pausedAfter);
    }
}

TEST(SessionBackKey, DuringLoadingTogglesTheBackScreen) {
    GameScene game;
    game.levels->SetLevel(1, false);
    game.Frames(2);
    ASSERT_EQ(game.Current(), "loadingScreen");
    game.PressBack();
    EXPECT_EQ(game.Current(), "backscreen");
    EXPECT_FALSE(game.session->IsPaused);
}

TEST(SessionBackground, ComesBackAsItWentWithTheInputsCleared) {
    for (const bool pausedBefore : {false, true}) {
        SCOPED_TRACE(pausedBefore ? "paused" : "playing");
        GameScene game;
        game.Play(1);
        game.session->SetPause(pausedBefore);
        game.inputs->SetValue(InputControlManager::Input::Acceleration, 1.0f);
        game.scene.SetApplicationPaused(true);
        EXPECT_TRUE(game.session->IsPaused);
        game.scene.SetApplicationPaused(false);
        EXPECT_EQ(game.session->IsPaused, pausedBefore);
        EXPECT_EQ(game.inputs->GetValue(InputControlManager::Input::Acceleration), 0.0f);
    }
}

GameSceneOptions WithAds() {
    GameSceneOptions options;
    options.ads = true;
    return options;
}

// The ad manager raises the reward and the close of one advert in the order the network reported them:
// watched to the end, the reward comes first; closed at once, there is none.
TEST(SessionRewards, GrantedOnlyWhenTheRewardCameBeforeTheClose) {
    struct Case {
        const char* name;
        GameManager::RewardType reward;
        bool rewardedFirst;
        int cashGained;  // over the level's reward of 100 already paid at completion
        std::string message;
    };
    const Case cases[] = {
        {"free cash, rewarded", GameManager::RewardType::FreeCash, true, 1000, ""},
        {"free cash, closed early", GameManager::RewardType::FreeCash, false, 0,
         "The advert was closed too early. No reward has been given."},
        {"triple, rewarded", GameManager::RewardType::TripleCash, true, 200, ""},
        {"triple, closed early", GameManager::RewardType::TripleCash, false, 0,
         "The advert was closed too early. No reward has been given."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene game(WithAds());
        game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill"});
        game.Play(1);
        game.levels->LevelComplete();
        const int before = game.progress().totalCash;
        game.TakeAdCalls();
        game.session->GetReward(c.reward);
        EXPECT_EQ(game.TakeAdCalls(), std::vector<std::string>{"ShowRewardAd()"});
        game.Frames(2);
        ASSERT_TRUE(c.rewardedFirst ? game.network->FinishFullScreen() : game.network->CloseFullScreen());
        game.Frames(2);
        EXPECT_EQ(game.progress().totalCash - before, c.cashGained);
        EXPECT_EQ(game.box->visible(), !c.message.empty());
        if (!c.message.empty()) {
            EXPECT_EQ(game.box->title(), "Reward ad");
            EXPECT_EQ(game.box->message(), c.message);
        }
        EXPECT_EQ(game.levels->isTriple, c.reward == GameManager::RewardType::TripleCash && c.rewardedFirst);
        EXPECT_EQ(game.TakeAdCalls(), (std::vector<std::string>{"DestroyRewardAd()", "LoadRewardAd(False)"}));
    }
}

TEST(SessionRewards, NothingReadyTellsThePlayerAndAsksForAFreshAdvert) {
    GameScene game(WithAds());  // the rewarded advert is still loading
    game.TakeAdCalls();
    game.session->GetFreeCash();
    EXPECT_TRUE(game.box->visible());
    EXPECT_EQ(game.box->message(), "Can't load reward video. Try again later.");
    EXPECT_EQ(game.TakeAdCalls(), (std::vector<std::string>{"DestroyRewardAd()", "LoadRewardAd(False)"}));
    EXPECT_TRUE(game.ads->rewardIsLoading[0]);
    EXPECT_EQ(game.progress().totalCash, 0);
}

TEST(SessionRewards, SkipGrantedAtTheCloseOpensTheNextLevel) {
    GameScene game(WithAds());
    game.Outcomes(sdk::ads::AdFormat::Rewarded, {"fill"});
    game.Play(1);
    game.hp->TakeDamage(5.0f);
    bool openedAtReward = true;
    const engine::Subscription probe = AdMob_Manager::OnRewardAdRewarded.SubscribeScoped(
        [&](const AdMob_Manager::Reward&) { openedAtReward = game.progress().LevelsOpened() > 0; });
    game.levels->SkipLevel();
    game.Frames(2);
    ASSERT_TRUE(game.network->FinishFullScreen());
    game.Frames(2);
    EXPECT_FALSE(openedAtReward);  // not before the close
    EXPECT_EQ(game.progress().levelsStars, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(game.hp->currentHp(), 3);
    EXPECT_EQ(game.levels->selectedLevelId, 2);
}

// Each run: complete levels and collect; the prompt shows at the second completion at the earliest,
// once a run, and the answers stored decide the later runs.
TEST(SessionRating, PolicyOverRuns) {
    KeptPreferences kept;
    struct Run {
        int levels;    // completions in this run
        int promptAt;  // completion that opens the prompt, 0 for none
        int answer;    // 0 none, 1 "yes", 2 "no", as the rating screen stores them
    };
    const Run runs[] = {
        {1, 0, 0},  // one completion: never
        {3, 2, 2},  // shows at the second, once; the player says no
        {2, 2, 1},  // asked once more; any answer now is the second
        {3, 0, 0},  // never again
    };
    for (std::size_t r = 0; r < std::size(runs); ++r) {
        SCOPED_TRACE("run " + std::to_string(r + 1));
        GameScene game({kept.Seed()});
        int shownAt = 0;
        for (int i = 1; i <= runs[r].levels; ++i) {
            game.Play(1);
            game.levels->LevelComplete();
            game.levels->CollectReward();
            if (game.Current() == "ratingScreen" && shownAt == 0) {
                shownAt = i;
                EXPECT_EQ(game.Stack().back(), "levelCompletedScreen");
                game.ui->CloseCurrentModalScreen();
            }
        }
        EXPECT_EQ(shownAt, runs[r].promptAt);
        SettingsData& settings = game.store->settings;
        if (runs[r].answer != 0) {
            if (settings.firstRatingPrompt) {
                settings.secondRatingPrompt = true;
            } else {
                settings.firstRatingPrompt = true;
                settings.firstRatingPromptAnswer = runs[r].answer == 1;
            }
            game.store->SaveData();
        }
        kept.Keep(*game.prefs);
    }
}

TEST(SessionRating, AFirstYesEndsThePrompts) {
    GameScene game({[](engine::Preferences& prefs) {
        SettingsData settings;
        settings.firstRatingPrompt = true;
        settings.firstRatingPromptAnswer = true;
        prefs.SetString("SettingsData", SaveDataManager::EncodeData(settings));
    }});
    for (int i = 0; i < 3; ++i) {
        game.Play(1);
        game.levels->LevelComplete();
        game.levels->CollectReward();
        EXPECT_EQ(game.Current(), "levelCompletedScreen");
    }
}

TEST(SessionRating, AfterTheLastLevelTheGarageCarriesThePrompt) {
    GameScene game;
    game.Play(3);
    game.levels->LevelComplete();
    game.session->AskRatingAfterLastLevel();
    EXPECT_FALSE(game.session->IsInGame);
    EXPECT_EQ(game.Current(), "ratingScreen");
    EXPECT_EQ(game.Stack(), (std::vector<std::string>{"garageScreen"}));
    EXPECT_TRUE(game.session->currentSessionRatingPrompt);
}

TEST(SessionStore, RateOpensTheStorePageOfThePackage) {
    GameScene game;
    auto& opener =
        game.scene.services().Set<engine::UrlOpener>(std::make_shared<engine::RecordedUrlOpener>());
    game.session->Rate();
    EXPECT_EQ(static_cast<engine::RecordedUrlOpener&>(opener).opened(),
              (std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.zandel.checkpointdrive"}));
}

// The host comes from a setting and the package from the device: a value that would make another URL
// opens nothing and says why.
TEST(SessionStore, ABadHostOrPackageNameOpensNothing) {
    const struct {
        const char* host;
        const char* package;
        const char* logged;  // "" when the page opens
    } cases[] = {
        {"play.google.com", "com.example.game_2", ""},
        {"store-1.example.org", "a.b", ""},
        {"evil.example/x?", "com.zandel.checkpointdrive", "'store.host'"},
        {"http://play.google.com", "com.zandel.checkpointdrive", "'store.host'"},
        {"play.google.com:8080", "com.zandel.checkpointdrive", "'store.host'"},
        {"user@play.google.com", "com.zandel.checkpointdrive", "'store.host'"},
        {"-bad.example", "com.zandel.checkpointdrive", "'store.host'"},
        {"play..google.com", "com.zandel.checkpointdrive", "'store.host'"},
        {"", "com.zandel.checkpointdrive", "'store.host'"},
        {"play.google.com", "checkpointdrive", "package name"},
        {"play.google.com", "com.1zandel.game", "package name"},
        {"play.google.com", "com.zandel.game&hl=xx", "package name"},
        {"play.google.com", "com..game", "package name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " " + c.package);
        GameScene game;
        game.scene.services().Emplace<engine::Settings>().Override(std::string("store.host=") + c.host);
        sdk::AndroidConfig config;
        config.packageName = c.package;
        game.scene.services().Emplace<sdk::AndroidHost>(config);
        auto& opener = static_cast<engine::RecordedUrlOpener&>(
            game.scene.services().Set<engine::UrlOpener>(std::make_shared<engine::RecordedUrlOpener>()));
        game.session->Rate();
        bool logged = false;
        for (const auto& line : engine::Log::Memory().Take())
            logged |= line.level == engine::LogLevel::Error && line.text.find(c.logged) != std::string::npos;
        if (*c.logged == '\0') {
            EXPECT_EQ(opener.opened(), (std::vector<std::string>{std::string("https://") + c.host +
                                                                 "/store/apps/details?id=" + c.package}));
        } else {
            EXPECT_TRUE(opener.opened().empty());
            EXPECT_TRUE(logged) << "an error naming " << c.logged;
        }
    }
}

// The review service on a driven clock, the rating prompt open and the review information requested.
sdk::ReviewService& RequestReview(GameScene& game, sdk::ReviewConfig config) {
    config.drivenClock = true;
    auto& review = game.scene.services().Emplace<sdk::ReviewService>(config);
    game.ui->OpenModalScreenNamed("ratingScreen");
    game.session->StartRequestReviewInfo();
    review.AdvanceTime(1.0);
    game.Frames(2);
    return review;
}

TEST(SessionReview, TheTokenOfTheRequestLaunchesTheFlowAndTheModalCloses) {
    GameScene game;
    sdk::ReviewConfig config;
    config.showPanel = false;
    sdk::ReviewService& review = RequestReview(game, config);
    EXPECT_NE(game.session->playReviewInfo(), 0u);
    game.session->StartLaunchInAppReview();
    review.AdvanceTime(2.0);
    game.Frames(2);
    EXPECT_EQ(game.session->playReviewInfo(), 0u);
    EXPECT_EQ(game.Current(), "garageScreen");
}

TEST(SessionReview, ARequestErrorIsLoggedByName) {
    GameScene game;
    sdk::ReviewConfig config;
    config.requestError = sdk::ReviewError::NetworkError;
    RequestReview(game, config);
    EXPECT_EQ(game.session->playReviewInfo(), 0u);
    bool named = false;
    for (const auto& line : engine::Log::Memory().Take())
        named = named || line.text.find("NetworkError") != std::string::npos;
    EXPECT_TRUE(named);
}

}  // namespace
}  // namespace game::testing
