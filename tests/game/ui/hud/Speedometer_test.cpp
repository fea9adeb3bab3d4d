// The HUD's speedometer: the needle's angle for a dial speed, and the speed it reads from the current
// car, forwards and in reverse.

#include "engine/ui/RectTransform.h"
#include "game/ui/SpeedometerHandler.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::testing {
namespace {

class SpeedometerTest : public ::testing::Test {
  protected:
    // The game member is built before this body runs, so the scene can be searched here. It throws
    // because a fatal gtest assertion cannot be used in a constructor, and a null dial would crash
    // each test.
    SpeedometerTest() {
        engine::GameObject* object = game.scene.FindByPath("Canvas/Screens/In Game/Speedometer");
        dial = object ? object->GetComponent<SpeedometerHandler>() : nullptr;
        if (!dial || !dial->needle) throw std::runtime_error("the HUD has no speedometer with a needle");
    }
    float Angle() const { return dial->needle->GetComponent<engine::RectTransform>()->localRotation(); }
    engine::VehicleController& Car() { return *game.roster->currentVehicleController.Get(); }
    // Holds a pedal (the value store the pedals write) for some seconds of driving.
    void Hold(float acceleration, double seconds) {
        // The value stays in the store after the call returns, so the pedal remains down until the
        // next write or until the HUD closes.
        game.inputs->SetValue(InputControlManager::Input::Acceleration, acceleration);
        game.Seconds(seconds);
    }
    // The sign is dropped, so reversing reads like driving forwards. A forward speed of 10 or -10
    // gives a dial speed of 35 and an angle of about 109.67.
    float Expected() { return Expected(std::fabs(Car().ForwardSpeed()) * 3.5f); }
    float Expected(float dialSpeed) const {
        // Speeds below zero rest the needle and speeds past the maximum hold it at full scale.
        const float clamped = std::fmin(std::fmax(dialSpeed, 0.0f), dial->maxSpeed);
        // A linear turn from the rest angle down to the full-scale angle: 110 of 220 is half of
        // the 231.5 sweep, so 146.5 - 115.75 = 30.75. It divides by maxSpeed, so it cannot serve
        // the test that sets that to 0.
        return dial->zeroSpeedRotation - (dial->zeroSpeedRotation - dial->maxSpeedRotation) * clamped / dial->maxSpeed;
    }

    GameScene game;
    SpeedometerHandler* dial = nullptr;
};

TEST_F(SpeedometerTest, TheNeedleTurnsFromRestToFullScaleAndStopsThere) {
    // Pins the scene's own dial settings first, because the angles in the table are worked out
    // from them.
    EXPECT_EQ(dial->maxSpeedRotation, -85.0f);
    EXPECT_EQ(dial->zeroSpeedRotation, 146.5f);
    EXPECT_EQ(dial->maxSpeed, 220.0f);
    // The cases past 220 check the upper stop. At -35 the needle rests: SetRotation does not drop
    // the sign itself, so a reversing car's speed must reach it already made positive.
    const std::pair<float, float> cases[] = {{0.0f, 146.5f},  {35.0f, 109.67f}, {110.0f, 30.75f},
                                             {220.0f, -85.0f}, {221.0f, -85.0f}, {5000.0f, -85.0f},
                                             {-35.0f, 146.5f}};
    for (const auto& [speed, angle] : cases) {
        dial->SetRotation(speed);
        EXPECT_NEAR(Angle(), angle, 0.01f) << "speed " << speed;
    }
}

TEST_F(SpeedometerTest, ADialWithoutAFullScaleSaysSoAndKeepsTheNeedleAtRest) {
    GameScene::TakeWarnings();
    dial->maxSpeed = 0.0f;
    // Called by hand so that the changed maxSpeed is checked again; the earlier warnings were
    // taken out first, leaving this one alone in the list.
    dial->Awake();
    EXPECT_EQ(GameScene::TakeWarnings(),
              std::vector<std::string>{"SpeedometerHandler on 'Canvas/Screens/In Game/Speedometer': maxSpeed must "
                                       "be greater than 0 (it is 0); the needle stays at rest"});
    for (const float speed : {0.0f, 50.0f, 500.0f}) {
        dial->SetRotation(speed);
        EXPECT_EQ(Angle(), 146.5f) << "speed " << speed;
    }
}

TEST_F(SpeedometerTest, ItReadsTheCarsSpeedEitherWayAndRestsWhenShownAgain) {
    game.Play(1);
    Hold(1.0f, 2.0);
    ASSERT_GT(Car().ForwardSpeed(), 5.0f);
    EXPECT_NEAR(Angle(), Expected(), 0.01f);
    // Guards against a needle that hardly moved: 20 off rest takes a dial speed of just over 19, a
    // forward speed of about 5.4.
    EXPECT_LT(Angle(), 146.5f - 20.0f);

    Hold(-1.0f, 6.0);  // brakes to a stop, then backs up
    ASSERT_LT(Car().ForwardSpeed(), -2.0f);
    EXPECT_NEAR(Angle(), Expected(), 0.01f);
    EXPECT_LT(Angle(), 146.5f - 10.0f) << "reversing moves the needle as driving forwards does";

    game.Click("In Game/Pause");
    game.session->PlayButton();  // the pause screen's Resume
    ASSERT_EQ(game.Current(), "inGameScreen");
    // PlayButton is called directly and no frame has run since, so the rest angle can be seen
    // before the next update replaces it with the car's speed.
    EXPECT_EQ(Angle(), 146.5f) << "at rest as it is shown again";
    game.Frames(1);
    EXPECT_NEAR(Angle(), Expected(), 0.01f) << "and reading the car from its first frame";
    // The car kept its reverse speed through the pause, so the first frame moves the needle well
    // off rest again.
    EXPECT_LT(Angle(), 146.5f - 10.0f);
}

TEST_F(SpeedometerTest, OutsideALevelTheNeedleStaysWhereItWas) {
    game.ui->OpenScreen(game.hud);  // shown without a level: at rest, and not driven
    EXPECT_NEAR(Angle(), 146.5f, 0.01f);
    // Moves the needle off rest by hand; over the next frames either a reset or a reading of a
    // car's speed would show as a change from 30.75.
    dial->SetRotation(110.0f);
    game.Frames(3);
    EXPECT_NEAR(Angle(), 30.75f, 0.01f);
}

}  // namespace
}  // namespace game::testing
