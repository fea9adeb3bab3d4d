/*
 * Checks the angle helpers against tables of degrees, with one row type shared by all the tests.
 * Results are compared as plain numbers, so 360 and 0 count as different answers.
 */
#include "engine/math/Angles.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// t is a weight for LerpAngle and a largest step for MoveTowardsAngle; the other tests leave it 0.
struct AngleCase {
    float a, b, t, expected;
};

TEST(AnglesTest, DeltaAngleTakesTheShortWay) {
    // A half turn gives +180 both ways.
    const AngleCase cases[] = {
        {0, 90, 0, 90}, {90, 0, 0, -90},  {350, 10, 0, 20},  {10, 350, 0, -20}, {0, 180, 0, 180},
        {0, 720, 0, 0}, {-30, 30, 0, 60}, {0, 190, 0, -170}, {1080, 45, 0, 45}, {0, -180, 0, 180},
    };
    for (const AngleCase& c : cases) {
        const float d = DeltaAngle(c.a, c.b);
        EXPECT_NEAR(d, c.expected, 1e-4f) << c.a << "->" << c.b;
        EXPECT_GE(d, -180.0f);
        EXPECT_LE(d, 180.0f);
    }
}

TEST(AnglesTest, LerpAngleCrossesZeroAndClampsT) {
    // The result is not wrapped: halfway from 350 to 10 is 350 + 0.5 * 20 = 360.
    const AngleCase cases[] = {
        {350, 10, 0.5f, 360}, {10, 350, 0.5f, 0},  {0, 90, 0.5f, 45},   {0, 90, 2, 90},
        {0, 90, -1, 0},       {270, 0, 0.3f, 297}, {0, 270, 0.5f, -45},
    };
    for (const AngleCase& c : cases)
        EXPECT_NEAR(LerpAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a << "->" << c.b;
}

TEST(AnglesTest, NormalizeAndMoveTowardsAngle) {
    // In float, -1e-6 + 360 rounds to 360 itself, which must come back as 0.
    const AngleCase normalize[] = {{-90, 0, 0, 270}, {360, 0, 0, 0}, {725, 0, 0, 5}, {-1e-6f, 0, 0, 0}};
    for (const AngleCase& c : normalize) {
        EXPECT_NEAR(NormalizeAngle(c.a), c.expected, 1e-4f) << c.a;
        EXPECT_LT(NormalizeAngle(c.a), 360.0f) << c.a;
    }
    const AngleCase moves[] = {{350, 10, 5, 355}, {350, 10, 30, 370}, {10, 350, 5, 5}, {0, 90, 100, 90}};
    for (const AngleCase& c : moves) EXPECT_NEAR(MoveTowardsAngle(c.a, c.b, c.t), c.expected, 1e-4f) << c.a;
}

}  // namespace
}  // namespace engine
