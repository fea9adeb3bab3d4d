// Colour tweens: eased values along the way, the reversal of each repetition, pause and resume by
// target, a destroyed target, a stopped clock and a missing target.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace engine {
namespace {

class FakeSprite : public Component {
  public:
    glm::vec4 color() const { return color_; }
    void SetColor(const glm::vec4& c) { color_ = c; }

  private:
    glm::vec4 color_{0.0f, 0.0f, 0.0f, 1.0f};
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        sprite = &scene.CreateObject("Checkpoint").AddComponent<FakeSprite>();
        scene.Start();
    }
    // Runs frames of 1/60 s (the virtual clock) for seconds.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i) scene.RunFrame();
    }
    // The red channel tweens 0 -> 1 over a second.
    float Red() const { return sprite->color().r; }

    Scene scene;
    TweenSystem& system = scene.AddSystem<TweenSystem>();
    FakeSprite* sprite = nullptr;
    const glm::vec4 end{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(TweenTest, EasesOutThenReversesEachRepetition) {
    Tweens::ColorPingPong(sprite, end, 1.0f);
    // Ease-out quadratic: 1 - (1 - t)^2 on the way out, mirrored on the way back.
    struct Point {
        float at;
        float red;
    };
    float now = 0.0f;
    for (const Point p : {Point{0.25f, 0.4375f}, Point{0.5f, 0.75f}, Point{1.0f, 1.0f}, Point{1.25f, 0.9375f},
                          Point{1.75f, 0.4375f}, Point{2.0f, 0.0f}, Point{2.5f, 0.75f}}) {
        Run(p.at - now);
        now = p.at;
        EXPECT_NEAR(Red(), p.red, 2e-3f) << "at " << p.at << " s";
    }
    EXPECT_EQ(sprite->color().a, 1.0f);
}

TEST_F(TweenTest, PausedTweensHoldAndResumeWhereTheyStood) {
    Tweens::ColorPingPong(sprite, end, 1.0f, Ease::Linear);
    Run(0.5f);
    Tweens::PauseAll(sprite);
    Run(1.0f);
    EXPECT_NEAR(Red(), 0.5f, 2e-3f);
    Tweens::ResumeAll(sprite);
    Run(0.25f);
    EXPECT_NEAR(Red(), 0.75f, 2e-3f);
    EXPECT_EQ(Tweens::Count(sprite), 1u);
    Tweens::KillAll(sprite);
    Run(0.25f);
    EXPECT_EQ(Tweens::Count(sprite), 0u);
    EXPECT_NEAR(Red(), 0.75f, 2e-3f);
}

TEST_F(TweenTest, TweensRunOnScaledTimeAndEndWithTheirTarget) {
    Tweens::ColorPingPong(sprite, end, 1.0f, Ease::Linear);
    scene.time().SetTimeScale(0.0f);
    Run(0.5f);
    EXPECT_EQ(Red(), 0.0f) << "a stopped clock stops the tween";
    scene.time().SetTimeScale(1.0f);
    Run(0.5f);
    EXPECT_NEAR(Red(), 0.5f, 2e-3f);

    scene.Destroy(*sprite);
    Run(0.1f);
    EXPECT_EQ(system.size(), 0u) << "the tween ends with its target";
}

TEST_F(TweenTest, ANullTargetDoesNothingAndLogsNothing) {
    Log::Memory().Take();
    FakeSprite* none = nullptr;
    EXPECT_FALSE(Tweens::ColorPingPong(none, end, 1.0f));
    Tweens::PauseAll(none);
    Tweens::ResumeAll(none);
    Run(0.1f);
    EXPECT_EQ(system.size(), 0u);
    EXPECT_TRUE(Log::Memory().Take().empty());
}

TEST(TweensWithoutASystem, StartingOneNamesTheMissingSystemAndTheRestFindNothing) {
    Scene bare;
    auto& sprite = bare.CreateObject("Checkpoint").AddComponent<FakeSprite>();
    bare.Start();
    try {
        Tweens::ColorPingPong(&sprite, {1.0f, 0.0f, 0.0f, 1.0f}, 1.0f);
        FAIL() << "the scene has no TweenSystem";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(
            std::string(e.what()),
            "the scene has no engine::TweenSystem: call scene.AddSystem<engine::TweenSystem>() at start-up");
    }
    // Clean-up code (often in OnDestroy) must not throw where there can be no tweens.
    Tweens::KillAll(&sprite);
    EXPECT_EQ(Tweens::Count(&sprite), 0u);
}

}  // namespace
}  // namespace engine
