// The pause screen: its banner at the bottom, the control settings without a banner, and leaving the
// level from it for the level select or the garage with the game running again.

#include "game/ui/CameraWidthFit.h"
#include "tests/game/GameFixture.h"
#include "tests/game/ui/BannerCalls.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

TEST(PauseScreenTest, ThePauseBannerSitsAtTheBottomAndTheSettingsHaveNone) {
    GameScene game({.ads = true});
    game.Play(1);
    TakeBannerCalls();
    game.PressBack();
    ASSERT_EQ(game.Current(), "pauseScreen");
    EXPECT_EQ(TakeBannerCalls(), std::vector<std::string>{"LoadBannerAd(SMART_BANNER, bottom, True, 0)"});
    game.Click("Pause/Card/Controls");
    EXPECT_EQ(TakeBannerCalls(), std::vector<std::string>{"HideBannerAd(False)"});
}

// Leaving unpauses while the level is still in game: after it the session could not, and the menus would
// stand still with the sound paused.
TEST(PauseScreenTest, LeavingTheLevelFromThePauseScreenRunsTheMenusAgain) {
    const std::pair<const char*, const char*> cases[] = {{"Pause/Card/Garage", "garageScreen"},
                                                         {"Pause/Card/Levels", "levelSelectScreen"}};
    for (const auto& [button, screen] : cases) {
        SCOPED_TRACE(button);
        GameScene game;
        game.Play(1);
        game.PressBack();
        ASSERT_TRUE(game.session->IsPaused);
        game.Click(button);
        EXPECT_EQ(game.Current(), screen);
        EXPECT_FALSE(game.session->IsInGame);
        EXPECT_FALSE(game.session->IsPaused);
        EXPECT_EQ(game.scene.time().timeScale(), 1.0f);
        EXPECT_FALSE(game.levels->isLevelInProgress);
    }
}

TEST(CameraWidthFitTest, ANarrowScreenKeepsTheShowroomsWidthInView) {
    const float design = 42.0f;
    const float designScreenRatio = 16.0f / 9.0f;
    const auto horizontalTan = [](float fov, float ratio) {
        return std::tan(fov * 3.14159265f / 360.0f) * ratio;
    };
    for (const float ratio : {16.0f / 9.0f, 2340.0f / 1080.0f, 4.0f / 3.0f, 9.0f / 16.0f}) {
        SCOPED_TRACE(ratio);
        const float fov = CameraWidthFit::FieldOfViewFor(design, designScreenRatio, ratio);
        if (ratio >= designScreenRatio) {
            EXPECT_EQ(fov, design) << "a wider screen shows more at the sides";
        } else {
            EXPECT_NEAR(horizontalTan(fov, ratio), horizontalTan(design, designScreenRatio), 1e-4f);
        }
    }
}

}  // namespace
}  // namespace game::testing
