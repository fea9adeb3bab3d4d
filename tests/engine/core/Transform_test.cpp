// Transform: world/local conversions through parents, Euler angles and heading, reparenting.
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The tolerance is absolute and per component. EXPECT does not stop the test, so a wrong vector
// reports each of its wrong components.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transform, WorldPoseComposesThroughParents) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    child.transform().SetLocalPosition({0, 0, 1});
    // From the inside out: the local (0,0,1) is scaled by 2 to (0,0,2), turned 90 degrees about +Y
    // to (2,0,0), then moved by the parent's (10,0,0) to (12,0,0).
    ExpectNear(child.transform().position(), {12, 0, 0});  // forward of a parent turned right is +X
    EXPECT_NEAR(child.transform().heading(), 90.0f, 1e-3f);

    // Setting a world position must undo the parent: (10,5,0) less (10,0,0) is (0,5,0), the turn
    // about Y leaves that alone, and dividing by the scale 2 gives 2.5.
    child.transform().SetPosition({10, 5, 0});
    ExpectNear(child.transform().localPosition(), {0, 2.5f, 0});
    ExpectNear(parent.transform().InverseTransformPoint(parent.transform().TransformPoint({1, 2, 3})),
               {1, 2, 3});
}

TEST(Transform, ReparentingKeepsTheWorldPoseAndRefusesCycles) {
    Scene scene;
    auto& a = scene.CreateObject("a");
    auto& b = scene.CreateObject("b");
    a.transform().SetPosition({1, 2, 3});
    b.transform().SetPosition({5, 0, 0});
    b.transform().SetEulerAngles({0, 45, 0});
    a.transform().SetParent(&b.transform());
    ExpectNear(a.transform().position(), {1, 2, 3});
    // b is already the parent of a, so the call must leave both links as they were: b stays a root
    // and still finds a among its children.
    b.transform().SetParent(&a.transform());  // would be a cycle
    EXPECT_EQ(b.transform().parent(), nullptr);
    EXPECT_EQ(b.transform().Find("a"), &a.transform());
}

TEST(Transform, VersionChangesWhenAParentMoves) {
    Scene scene;
    auto& p = scene.CreateObject("p");
    auto& c = scene.CreateObject("c", &p);
    // Only the parent is moved after this reading, so the child's number has to grow without a
    // call on the child itself.
    const auto v = c.transform().version();
    p.transform().SetPosition({1, 0, 0});
    EXPECT_GT(c.transform().version(), v);
}

// World poses are kept between questions: every change above a transform must reach it, however deep.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    Scene scene;
    auto& root = scene.CreateObject("root");
    auto& mid = scene.CreateObject("mid", &root);
    auto& leaf = scene.CreateObject("leaf", &mid);
    auto& other = scene.CreateObject("other");
    leaf.transform().SetLocalPosition({0, 0, 1});
    other.transform().SetPosition({0, 7, 0});
    // Asking here, and again after each change, gives the leaf a pose to keep, so the next change
    // is tested against one that has gone stale.
    ExpectNear(leaf.transform().position(), {0, 0, 1});
    root.transform().SetPosition({5, 0, 0});
    ExpectNear(leaf.transform().position(), {5, 0, 1});
    mid.transform().SetEulerAngles({0, 90, 0});
    ExpectNear(leaf.transform().position(), {6, 0, 0});
    EXPECT_NEAR(leaf.transform().heading(), 90.0f, 1e-3f);
    // The leaf stands one unit along +X from the root after the turn, so scaling the root by 3
    // gives 5 + 3 = 8.
    root.transform().SetLocalScale({3, 3, 3});
    ExpectNear(leaf.transform().position(), {8, 0, 0});
    // With false the local pose is kept instead of the world pose: mid loses the root's offset and
    // scale but keeps its own turn, so the leaf lands at (0,7,0) + (1,0,0).
    mid.transform().SetParent(&other.transform(), false);
    ExpectNear(leaf.transform().position(), {1, 7, 0});
    other.transform().SetParent(&leaf.transform());  // a cycle: refused, nothing moves
    ExpectNear(leaf.transform().position(), {1, 7, 0});
}

}  // namespace
}  // namespace engine
