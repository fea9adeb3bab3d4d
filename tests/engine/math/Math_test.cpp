/*
 * Checks the scalar helpers with tables of inputs and expected results, and SmoothDamp with
 * simulated frames. SmoothDamp takes the velocity by reference and updates it, so each run has to
 * set it first and pass the same variable on from call to call.
 */
#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

// a, b and c are the arguments in call order; Repeat takes only two, so its rows leave c at 0.
struct Case3 {
    float a, b, c, expected;
};

TEST(MathTest, ClampAndInterpolation) {
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Clamp(2, 0, 3), 2);
    EXPECT_FLOAT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Clamp01(-0.5f), 0.0f);
    EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);

    const Case3 lerps[] = {{0, 10, 0.5f, 5}, {0, 10, 2, 10}, {0, 10, -1, 0}, {10, 0, 0.25f, 7.5f}};
    for (const Case3& c : lerps) EXPECT_FLOAT_EQ(Lerp(c.a, c.b, c.c), c.expected) << c.c;
    const Case3 unclamped[] = {{0, 10, 2, 20}, {0, 10, -1, -10}, {4, 8, 0.5f, 6}};
    for (const Case3& c : unclamped) EXPECT_FLOAT_EQ(LerpUnclamped(c.a, c.b, c.c), c.expected) << c.c;
    // From 10 down to 0, 2.5 lies at (2.5 - 10) / (0 - 10) = 0.75. The last row has a range of no
    // length and must give 0, not a division by zero.
    const Case3 inverse[] = {
        {0, 10, 5, 0.5f}, {0, 10, 20, 1}, {0, 10, -5, 0}, {10, 0, 2.5f, 0.75f}, {3, 3, 3, 0}};
    for (const Case3& c : inverse) EXPECT_FLOAT_EQ(InverseLerp(c.a, c.b, c.c), c.expected) << c.c;
}

TEST(MathTest, MoveTowardsStopsAtTarget) {
    // A negative step moves away from the target, so 0 towards 10 by -2 gives -2.
    const Case3 cases[] = {
        {0, 10, 3, 3}, {0, 10, 20, 10}, {10, 0, 3, 7}, {5, 5, 1, 5}, {0, 10, -2, -2},
    };
    for (const Case3& c : cases)
        EXPECT_FLOAT_EQ(MoveTowards(c.a, c.b, c.c), c.expected) << c.a << "->" << c.b;
}

TEST(MathTest, RepeatWrapsIntoRange) {
    // Negative input wraps upwards, -10 to 350, where fmod alone would keep the sign.
    const Case3 cases[] = {
        {370, 360, 0, 10}, {-10, 360, 0, 350}, {720, 360, 0, 0}, {0.5f, 1, 0, 0.5f}, {-1, 360, 0, 359},
    };
    for (const Case3& c : cases) EXPECT_FLOAT_EQ(Repeat(c.a, c.b), c.expected) << c.a;
}

TEST(MathTest, RoundToEvenSendsHalvesToTheEvenNeighbour) {
    struct Case {
        double x;
        int expected;
    };
    // The last value is the largest double below 0.5. Adding 0.5 to it rounds to 1, so rounding by
    // floor(x + 0.5) would wrongly give 1.
    const Case cases[] = {{0.5, 0},   {1.5, 2},   {2.5, 2},     {3.5, 4},     {-0.5, 0},
                          {-1.5, -2}, {-2.5, -2}, {2.4, 2},     {2.6, 3},     {-2.6, -3},
                          {0.0, 0},   {7.0, 7},   {254.5, 254}, {255.5, 256}, {0.49999999999999994, 0}};
    for (const Case& c : cases) EXPECT_EQ(RoundToEven(c.x), c.expected) << c.x;
}

TEST(MathTest, ApproximatelyToleratesFloatNoiseOnly) {
    struct Case {
        float a, b;
        bool expected;
    };
    const Case cases[] = {
        {1.0f, 1.0f, true},         {0.1f + 0.2f, 0.3f, true},
        {1e6f, 1e6f + 0.5f, true},  // within 1e-6 relative
        {1e6f, 1e6f + 2.0f, false}, {1.0f, 1.00001f, false},
        {0.0f, 0.0f, true},         {0.0f, 1e-44f, true},  // a few denormal steps
        {0.0f, 1e-30f, false},                             // near zero only denormal noise counts
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
}

TEST(MathTest, SmoothDampConvergesWithoutOvershoot) {
    // An infinite top speed switches the speed limit off.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    float value = 0.0f;
    float velocity = 0.0f;
    float previous = value;
    for (int frame = 0; frame < 120; ++frame) {
        value = SmoothDamp(value, 10.0f, velocity, 0.3f, kInf, 1.0f / 60.0f);
        // ASSERT ends the test at the first bad frame instead of repeating the failure for the
        // rest.
        ASSERT_GE(value, previous) << "moved backwards at frame " << frame;
        ASSERT_LE(value, 10.0f) << "overshot at frame " << frame;
        previous = value;
    }
    EXPECT_NEAR(value, 10.0f, 0.01f);  // two seconds is several smooth times
    EXPECT_NEAR(velocity, 0.0f, 0.1f);

    // One step matches the critically damped formulation.
    velocity = 0.0f;
    // With x = 2 / 1 * 0.1 = 0.2, the decay 1 / (1 + x + 0.48x² + 0.235x³) is 0.81895. That gives
    // 10 - 12 * 0.81895 = 0.1726 and a velocity of 4 * 0.81895 = 3.2758. The exact exp(-0.2) would
    // give 0.1752, outside the tolerance.
    EXPECT_NEAR(SmoothDamp(0.0f, 10.0f, velocity, 1.0f, kInf, 0.1f), 0.172634f, 1e-5f);
    EXPECT_NEAR(velocity, 3.27579f, 1e-4f);
}

TEST(MathTest, SmoothDampLimitsSpeedAndIgnoresEmptySteps) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int frame = 0; frame < 30; ++frame) {
        // At 5 units a second, a step of 0.1 s may cover at most 0.5, however far away the target
        // is.
        const float next = SmoothDamp(value, 100.0f, velocity, 0.1f, 5.0f, 0.1f);
        EXPECT_LE(next - value, 5.0f * 0.1f + 1e-4f) << frame;
        value = next;
    }
    velocity = 2.0f;
    // A step of no time must change neither value nor velocity, and must not divide by the zero.
    EXPECT_EQ(SmoothDamp(3.0f, 10.0f, velocity, 0.3f, 100.0f, 0.0f), 3.0f);
    EXPECT_EQ(velocity, 2.0f);

    // Reaching the target from above lands on it and stops.
    velocity = -50.0f;
    // By the same formula this step would end near 7.9, past the target, so the result is held at
    // 10 and the speed dropped.
    EXPECT_EQ(SmoothDamp(10.5f, 10.0f, velocity, 0.3f, 100.0f, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
