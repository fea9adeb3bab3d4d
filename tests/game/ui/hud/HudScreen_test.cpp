// The HUD's screen steps on the shipped scene: what opening and closing it does to the session, the
// sound, the banner and the controls, and the vehicle button after an unlock.

#include "engine/audio/AudioSource.h"
#include "game/core/SoundManager.h"
#include "game/gameplay/ColorChangeEffect.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// A missing effect counts as not highlighted, just like a disabled one. The tests that expect
// false therefore also expect true at some other point, which proves the effect is there.
bool Highlighted(const GameScene& game) {
    const ColorChangeEffect* effect = game.hud->vehicleButtonHighlight.Get();
    return effect && effect->enabled();
}

TEST(HudScreen, OpeningUnpausesWithTheInGameCameraATopBannerAndNoMusic) {
    GameScene game({.ads = true});
    ASSERT_EQ(game.Current(), "garageScreen");
    const SoundManager* sounds = SoundManager::Instance.Get();
    ASSERT_TRUE(sounds && sounds->currentAudio() && sounds->currentAudio()->isPlaying()) << "the menu music";
    // Pausing and switching the camera off set both to the opposite of what is expected below, so
    // those expectations pass only if opening the screen changes them.
    game.session->SetPause(true);
    game.camera->SetEnabled(false);
    // Empties the log, so that the banner lines collected below come from the opening alone.
    engine::Log::Memory().Take();

    game.ui->OpenScreen(game.hud);

    EXPECT_FALSE(game.session->IsPaused);
    EXPECT_TRUE(game.camera->enabled());
    EXPECT_FALSE(game.garage->garage->activeSelf()) << "the garage's display goes";
    // Holds whether the music's source is gone or merely stopped.
    EXPECT_FALSE(sounds->currentAudio() && sounds->currentAudio()->isPlaying());
    std::vector<std::string> banners;
    for (const auto& line : engine::Log::Memory().Take())
        if (line.text.find("LoadBannerAd(") != std::string::npos) banners.push_back(line.text);
    // Comparing the whole list also fails on a second request, not just on a missing one.
    EXPECT_EQ(banners, std::vector<std::string>{"AdMob Debug - LoadBannerAd(SMART_BANNER, top, True, 0)"});
}

TEST(HudScreen, ClosingLetsGoOfTheControlsAndHidesTheStripAndTheHighlight) {
    GameScene game;
    game.Play(1);
    game.hud->NewVehicleUnlocked(true, GameScene::kStarCar);
    // Both controls are set away from zero, one each way, so the zeros read after the pause show a
    // real release.
    game.inputs->SetValue(InputControlManager::Input::Acceleration, 1.0f);
    game.inputs->SetValue(InputControlManager::Input::Rotate, -1.0f);
    ASSERT_TRUE(game.strip->visible());
    ASSERT_TRUE(Highlighted(game));

    game.Click("In Game/Pause");

    EXPECT_EQ(game.Current(), "pauseScreen");
    EXPECT_EQ(game.inputs->GetValue(InputControlManager::Input::Acceleration), 0.0f);
    EXPECT_EQ(game.inputs->GetValue(InputControlManager::Input::Rotate), 0.0f);
    EXPECT_FALSE(game.strip->visible());
    EXPECT_FALSE(Highlighted(game));
    EXPECT_TRUE(game.hud->unlockedVehicle().unlocked) << "the car still waits to be seen";
}

TEST(HudScreen, TheVehicleButtonShowsTheUnlockedCarOnceInTheGarageOverThePausedLevel) {
    GameScene game;
    game.Play(1);
    EXPECT_FALSE(Highlighted(game)) << "nothing unlocked yet";
    game.hud->NewVehicleUnlocked(true, GameScene::kStarCar);
    EXPECT_EQ(game.strip->text(), "New car has been unlocked.");
    EXPECT_TRUE(Highlighted(game));

    game.Click("In Game/Garage");

    EXPECT_EQ(game.Current(), "garageScreen");
    // The garage opened as a modal over the HUD, which waits on the stack; closing the modal
    // further down returns to it.
    EXPECT_EQ(game.Stack(), std::vector<std::string>{"inGameScreen"});
    EXPECT_TRUE(game.session->IsPaused);
    EXPECT_TRUE(game.garage->garageVehicles[GameScene::kStarCar]->activeSelf());
    EXPECT_FALSE(Highlighted(game));
    EXPECT_FALSE(game.hud->unlockedVehicle().unlocked);
    // Only the flag is cleared by the visit. The id keeps its last value, so it says nothing about
    // a waiting car unless the flag is read first.
    EXPECT_EQ(game.hud->unlockedVehicle().vehicleId, GameScene::kStarCar);

    // Back in the level and out again: the garage shows what it showed, not the unlock again.
    game.ui->CloseCurrentModalScreen();
    ASSERT_EQ(game.Current(), "inGameScreen");
    // Puts another car on display, so that a second showing of the unlock would be visible as the
    // star car coming back.
    game.garage->SetGarageVehicle(0);
    game.Click("In Game/Garage");
    EXPECT_TRUE(game.garage->garageVehicles[0]->activeSelf());
    EXPECT_FALSE(game.garage->garageVehicles[GameScene::kStarCar]->activeSelf());
}

}  // namespace
}  // namespace game::testing
