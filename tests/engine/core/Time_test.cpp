// Fixed steps follow scaled time, stop at time scale 0, and are capped after a stall.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts fixed steps while whole frames are run at different time scales and after a stall.
// StepCounter adds one per FixedUpdate and keeps the deltaTime it saw there, which the tests
// compare with the scaled and real time that has passed.
class StepCounter : public Component {
  public:
    void FixedUpdate() override {
        ++steps;
        lastDelta = time().deltaTime();
    }
    int steps = 0;
    float lastDelta = 0.0f;
};

TEST(Time, FixedStepsFollowScaledTime) {
    Scene scene;  // 1/60 s frames
    auto& counter = scene.CreateObject("o").AddComponent<StepCounter>();
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    EXPECT_EQ(counter.steps, 50) << "one second of frames is fifty 0.02 s steps";
    EXPECT_FLOAT_EQ(counter.lastDelta, 0.02f) << "deltaTime inside a fixed step is the step";
    EXPECT_NEAR(scene.time().time(), 1.0, 1e-6);
    EXPECT_NEAR(scene.time().realtimeSinceStartup(), 1.0, 1e-6);
    EXPECT_EQ(scene.time().frameCount(), 60);

    scene.time().SetTimeScale(0.0f);
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    EXPECT_EQ(counter.steps, 50);
    EXPECT_NEAR(scene.time().time(), 1.0, 1e-6) << "scaled time stands still";
    EXPECT_NEAR(scene.time().realtimeSinceStartup(), 2.0, 1e-6) << "real time goes on";
    EXPECT_FLOAT_EQ(scene.time().deltaTime(), 0.0f);

    scene.time().SetTimeScale(0.5f);
    for (int i = 0; i < 60; ++i) scene.RunFrame();
    // Sixty frames at half speed are 0.5 s of scaled time, or 25 steps of 0.02 s, on top of the
    // earlier 50.
    EXPECT_EQ(counter.steps, 75);
}

TEST(Time, CatchUpAfterAStallIsCapped) {
    auto clock = std::make_unique<VirtualClock>(1.0 / 60.0);
    // Taken before ownership moves to the scene; moving the pointer leaves the clock itself in
    // place, so the reference stays valid.
    VirtualClock& c = *clock;
    Scene scene(std::move(clock));
    auto& counter = scene.CreateObject("o").AddComponent<StepCounter>();
    scene.RunFrame();
    const int before = counter.steps;
    c.Advance(5.0);  // a five second stall
    scene.RunFrame();
    // Without a cap, 5 s would need 250 steps of 0.02 s in this one frame.
    EXPECT_LE(counter.steps - before, scene.time().maxFixedStepsPerFrame());
    // The scaled delta is limited too, while the unscaled one reports the whole stall.
    EXPECT_LT(scene.time().deltaTime(), 0.34f);
    EXPECT_GT(scene.time().unscaledDeltaTime(), 5.0f);
}

}  // namespace
}  // namespace engine
