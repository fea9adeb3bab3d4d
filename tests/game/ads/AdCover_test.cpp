// A full-screen advert stops the game as the phone does: while it (or the interstitial's wait screen) is
// up the level clock, physics and the vehicle stand still and the session's pause is left alone; the
// advert's own countdown runs and the level goes on once it closes.
#include "engine/physics/Rigidbody.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

using sdk::ads::AdFormat;

GameSceneOptions WithAds() {
    GameSceneOptions options;
    options.ads = true;
    return options;
}

// Runs frames until cond holds; false after 6000 frames (100 s) without it.
bool RunUntil(GameScene& game, const std::function<bool()>& cond) {
    for (int i = 0; i < 6000; ++i) {
        if (cond()) return true;
        game.scene.RunFrame();
    }
    return cond();
}

TEST(AdCover, TheLevelClockReadsZeroUntilTheLevelStartInterstitialHasClosed) {
    for (const bool waitScreen : {false, true}) {
        SCOPED_TRACE(waitScreen ? "with the wait screen" : "without the wait screen");
        GameScene game(WithAds());
        game.ads->useInterstitialWaitScreen = waitScreen;
        game.Outcomes(AdFormat::Interstitial, {"fill"});
        game.levels->SetLevel(1, true);
        ASSERT_TRUE(RunUntil(game, [&] { return game.network->FullScreenOnTop(); }));

        const double fixedTime = game.scene.time().fixedTime();
        double advertElapsed = 0.0;
        for (int i = 0; i < 4 * 60; ++i) {
            game.scene.RunFrame();
            ASSERT_EQ(game.levels->currentTime, 0.0f) << "frame " << i << " under the advert";
            ASSERT_EQ(game.hud->timeText->text(), "00:00");
        }
        advertElapsed = game.network->OnScreen().fullScreen->elapsedSeconds;
        EXPECT_NEAR(advertElapsed, 4.0, 0.1) << "the advert's own clock runs";
        EXPECT_EQ(game.scene.time().fixedTime(), fixedTime) << "no physics step under the advert";
        EXPECT_FALSE(game.session->IsPaused);
        EXPECT_EQ(game.scene.time().timeScale(), 1.0f);

        ASSERT_TRUE(game.network->CloseFullScreen());
        ASSERT_TRUE(RunUntil(game, [&] { return game.levels->isLevelInProgress; }));
        EXPECT_EQ(game.levels->currentTime, 0.0f);
        game.Seconds(1.5);
        EXPECT_NEAR(game.levels->currentTime, 1.5f, 0.05f) << "the clock runs once the advert has gone";
        EXPECT_EQ(game.hud->timeText->text(), "00:01");
    }
}

TEST(AdCover, ARewardedAdvertOverARunningLevelStopsTheClockAndTheVehicle) {
    GameScene game(WithAds());
    game.Outcomes(AdFormat::Rewarded, {"fill"});
    game.Play(1);
    game.Seconds(1.0);
    engine::VehicleController* car = game.roster->currentVehicleController.Get();
    ASSERT_NE(car, nullptr);
    car->rigidbody()->SetVelocity({0.0f, 0.0f, 5.0f});
    game.Frames(2);

    game.ads->ShowRewardAd(0);
    ASSERT_TRUE(RunUntil(game, [&] { return game.network->FullScreenOnTop(); }));
    game.Frames(1);  // the cover is decided before a frame
    const float clock = game.levels->currentTime;
    const glm::vec3 at = car->transform().position();
    game.Seconds(3.0);
    EXPECT_EQ(game.levels->currentTime, clock);
    EXPECT_EQ(car->transform().position(), at);
    EXPECT_FALSE(game.session->IsPaused) << "the session's pause is the game's own";

    ASSERT_TRUE(game.network->CloseFullScreen());  // before its reward: the level is not skipped
    ASSERT_TRUE(RunUntil(game, [&] { return !game.scene.foregroundCovered(); }));
    game.Seconds(1.0);
    EXPECT_NEAR(game.levels->currentTime, clock + 1.0f, 0.05f);
    EXPECT_NE(car->transform().position(), at) << "the vehicle moves on";
}

}  // namespace
}  // namespace game::testing
