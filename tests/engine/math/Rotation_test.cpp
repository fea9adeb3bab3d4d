/*
 * Checks the conversions between Euler degrees and quaternions, and the heading and look helpers
 * built around them. Rotations are judged by where they send the axes or by a comparison that
 * ignores sign, because q and -q turn everything alike.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so 1 or
    // -1 means the same rotation.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f) << "quaternions differ";
}

TEST(RotationTest, AxisConvention) {
    ExpectNear(FromEulerDegrees({0, 90, 0}) * kForward, kRight, "heading 90 faces right");
    ExpectNear(FromEulerDegrees({0, 180, 0}) * kForward, -kForward, "heading 180 faces back");
    ExpectNear(FromEulerDegrees({90, 0, 0}) * kForward, -kUp, "pitch 90 faces down");
    ExpectNear(FromEulerDegrees({0, 0, 90}) * kRight, kUp, "roll 90 lifts the right side");
}

TEST(RotationTest, EulerOrderIsZThenXThenY) {
    const glm::vec3 euler{30, 60, 45};
    // The rightmost factor acts first, so this product rolls, then pitches, then turns.
    const glm::quat expected =
        FromEulerDegrees({0, 60, 0}) * FromEulerDegrees({30, 0, 0}) * FromEulerDegrees({0, 0, 45});
    ExpectSameRotation(FromEulerDegrees(euler), expected);
}

TEST(RotationTest, EulerRoundTrips) {
    // Each pitch here is within 90 degrees of level. Beyond that the angles are not unique: a
    // pitch of 100 is the same rotation as {80, 180, 180}, so it could not come back as it went
    // in.
    const glm::vec3 cases[] = {
        {0, 0, 0}, {10, 20, 30}, {45, 270, 0}, {350, 5, 355}, {80, 123, 200}, {300, 359, 1}, {0, 180, 0},
    };
    for (const glm::vec3& euler : cases) {
        ExpectNear(ToEulerDegrees(FromEulerDegrees(euler)), euler, "round trip");
        const glm::vec3 back = ToEulerDegrees(FromEulerDegrees(euler));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // Negative and out-of-range input comes back normalised to [0, 360).
    ExpectNear(ToEulerDegrees(FromEulerDegrees({-10, -90, 370})), {350, 270, 10}, "normalised");
}

TEST(RotationTest, EulerAtGimbalLockKeepsTheRotation) {
    // Looking straight up or down, heading and roll turn about the same line, so only their
    // combination can be recovered. Roll comes back as 0 and heading takes it all: {90, 30, 20}
    // becomes heading 30 - 20 = 10.
    for (const glm::vec3& euler : {glm::vec3{90, 30, 20}, glm::vec3{-90, 200, 45}}) {
        const glm::quat q = FromEulerDegrees(euler);
        const glm::vec3 back = ToEulerDegrees(q);
        EXPECT_NEAR(back.z, 0.0f, 1e-3f);
        ExpectSameRotation(FromEulerDegrees(back), q);
    }
}

TEST(RotationTest, HeadingOfForwardVector) {
    struct Case {
        glm::vec3 euler;
        float heading;
    };
    // Pitch and roll must not disturb the heading. In the last two rows forward is vertical and
    // has no horizontal part to measure, yet the heading must still come out.
    const Case cases[] = {
        {{0, 0, 0}, 0},    {{0, 90, 0}, 90},    {{0, -90, 0}, 270},  {{0, 450, 0}, 90},
        {{30, 45, 0}, 45}, {{0, 200, 60}, 200}, {{90, 120, 0}, 120}, {{-90, 10, 0}, 10},
    };
    for (const Case& c : cases) {
        const float h = HeadingDegrees(FromEulerDegrees(c.euler));
        EXPECT_NEAR(h, c.heading, 1e-3f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
        EXPECT_LT(h, 360.0f);
    }
}

TEST(RotationTest, LookRotationPointsForwardAndKeepsUp) {
    // The lengths differ from 1, so the direction has to be normalised on the way.
    const glm::vec3 directions[] = {{1, 0, 0}, {0, 0, -3}, {1, 1, 1}, {-2, -1, 0.5f}};
    for (const glm::vec3& d : directions) {
        const glm::quat q = LookRotation(d);
        ExpectNear(q * kForward, glm::normalize(d), "forward");
        EXPECT_NEAR((q * kRight).y, 0.0f, 1e-5f) << "no roll";
        EXPECT_GT((q * kUp).y, 0.0f) << "upright";
    }
    EXPECT_NEAR(HeadingDegrees(LookRotation({-1, 0, 0})), 270.0f, 1e-4f);
    // A zero direction cannot be normalised and gives no rotation instead.
    ExpectSameRotation(LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Here forward is parallel to up, so their cross product is zero and cannot supply the right
    // axis.
    ExpectNear(LookRotation(kUp) * kForward, kUp, "straight up");
}

}  // namespace
}  // namespace engine
