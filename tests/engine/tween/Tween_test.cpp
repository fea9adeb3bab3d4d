// The tween core through its front end: the easing curves at known points, colour ping-pong (eased values,
// the reversal of each repetition, pause and resume by target, a destroyed target, a stopped clock and a
// missing target), delays, finite loops, completion, killing by handle, component or object, and
// callbacks that chain tweens.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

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

TEST(EasingTest, CurvesAtKnownPoints) {
    struct Point {
        Ease ease;
        float t;
        float value;
    };
    const Point points[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},
        // The elastic wave crosses 1 at t = 0.075 and peaks a quarter period later.
        {Ease::OutElastic, 0.075f, 1.0f},
        {Ease::OutElastic, 0.15f, 1.0f + 0.3535534f},
    };
    for (const Point& p : points)
        EXPECT_NEAR(Evaluate(p.ease, p.t), p.value, 1e-5f) << static_cast<int>(p.ease) << " at " << p.t;
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_EQ(Evaluate(static_cast<Ease>(e), 0.0f), 0.0f) << e;
        EXPECT_NEAR(Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-6f) << e;
    }
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i)
        peak = std::max(peak, Evaluate(Ease::OutBack, static_cast<float>(i) / 1000.0f));
    EXPECT_NEAR(peak, 1.1f, 1e-3f) << "back out overshoots by 10 %";
}

// A stand-in for a RectTransform: the front end only needs the anchored position's getter and setter.
class FakeRect : public Component {
  public:
    glm::vec2 anchoredPosition() const { return position; }
    void SetAnchoredPosition(glm::vec2 p) { position = p; }
    glm::vec2 position{0.0f};
};

TEST_F(TweenTest, ADelayedTweenReadsItsStartWhenItBeginsAndCompletesOnce) {
    auto& rect = sprite->gameObject().AddComponent<FakeRect>();
    int completed = 0;
    Tweens::Move(&rect, {100, 0}, 1.0f,
                 {.ease = Ease::Linear, .delay = 0.5f, .onComplete = [&] { ++completed; }});
    Run(0.25f);
    EXPECT_EQ(rect.position.x, 0.0f) << "waiting out the delay";
    rect.position.x = 20.0f;  // moved before the tween begins: it starts from here
    Run(0.75f);
    EXPECT_NEAR(rect.position.x, 60.0f, 0.05f) << "halfway from 20 to 100";
    Run(0.5f);
    EXPECT_EQ(rect.position.x, 100.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::Count(&rect), 0u);
    Run(0.5f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, FiniteLoopsRestartOrComeBack) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float red;
    };
    const Case cases[] = {
        {LoopType::Restart, 2, 1.25f, 0.25f},   // the second play, a quarter in
        {LoopType::Restart, 2, 2.5f, 1.0f},     // over: at the end
        {LoopType::PingPong, 2, 1.25f, 0.75f},  // on the way back
        {LoopType::PingPong, 2, 2.5f, 0.0f},    // over: home again
        {LoopType::PingPong, 3, 3.5f, 1.0f},    // an odd count ends at the far end
    };
    for (const Case& c : cases) {
        sprite->SetColor({0, 0, 0, 1});
        int completed = 0;
        Tweens::Color(
            sprite, end, 1.0f,
            {.ease = Ease::Linear, .loops = c.loops, .loopType = c.type, .onComplete = [&] { ++completed; }});
        Run(c.at);
        EXPECT_NEAR(Red(), c.red, 2e-3f) << c.loops << " loops at " << c.at;
        EXPECT_EQ(completed, c.at > c.loops ? 1 : 0) << c.loops << " loops at " << c.at;
        Tweens::KillAll(sprite);
    }
}

TEST_F(TweenTest, KillingByHandleComponentOrObjectWithOrWithoutCompleting) {
    auto& rect = sprite->gameObject().AddComponent<FakeRect>();
    int completed = 0;
    auto done = [&] { ++completed; };
    const TweenHandle move = Tweens::Move(&rect, {100, 0}, 1.0f, {.ease = Ease::Linear, .onComplete = done});
    Tweens::Color(sprite, end, 1.0f, {.ease = Ease::Linear, .onComplete = done});
    Tweens::MoveLocal(&sprite->transform(), {0, 0, 10}, 1.0f, {.ease = Ease::Linear, .onComplete = done});
    Run(0.5f);
    EXPECT_EQ(Tweens::Count(&sprite->gameObject()), 3u) << "an object counts the tweens of all it holds";
    EXPECT_EQ(Tweens::Count(&rect), 1u);

    system.Kill(move);
    EXPECT_FALSE(system.IsAlive(move));
    Tweens::KillAll(sprite, true);
    EXPECT_EQ(Red(), 1.0f) << "completed: at its end value";
    EXPECT_EQ(completed, 1) << "only the completing kill calls back";
    Run(0.5f);
    EXPECT_NEAR(rect.position.x, 50.0f, 0.05f) << "killed where it stood";
    EXPECT_NEAR(sprite->transform().localPosition().z, 10.0f, 0.05f) << "the transform's tween ran on";
    EXPECT_EQ(completed, 2);

    Tweens::MoveLocal(&sprite->transform(), {0, 0, 0}, 1.0f);
    Tweens::Move(&rect, {0, 0}, 1.0f);
    Tweens::KillAll(&sprite->gameObject());
    EXPECT_EQ(system.size(), 2u) << "dropped at the next advance";
    Run(0.1f);
    EXPECT_EQ(system.size(), 0u);
}

TEST_F(TweenTest, CompletionCallbacksMayChainTweensOneAfterAnother) {
    // Earned stars pop in one after another: each tween starts the next when it completes.
    std::vector<FakeRect*> stars;
    for (int i = 0; i < 3; ++i)
        stars.push_back(&scene.CreateObject("Star " + std::to_string(i)).AddComponent<FakeRect>());
    std::function<void(std::size_t)> pop = [&](std::size_t i) {
        if (i == stars.size()) return;
        Tweens::Move(stars[i], {1, 0}, 0.2f, {.ease = Ease::Linear, .onComplete = [&pop, i] { pop(i + 1); }});
    };
    pop(0);
    Run(0.2f);
    EXPECT_EQ(stars[0]->position.x, 1.0f);
    EXPECT_EQ(stars[1]->position.x, 0.0f) << "a tween started during the advance moves from the next frame";
    Run(0.45f);
    EXPECT_EQ(stars[2]->position.x, 1.0f);
    EXPECT_EQ(system.size(), 0u);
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
