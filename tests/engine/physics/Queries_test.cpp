// Ray, segment and sphere queries: a vehicle's own colliders are passed through, walls stop the query,
// layers and triggers filter, and the world follows activation and hand-made moves.
#include "PhysicsFixture.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace engine::test {
namespace {

class QueriesTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        Ground();
        car = &Car();
        wall = &Box("Wall", {0.0f, 1.5f, 20.0f}, {10.0f, 3.0f, 1.0f});  // front face at z = 19.5
        GameObject& gate = Box("Gate", {0.0f, 1.5f, 10.0f}, {10.0f, 3.0f, 2.0f});
        gate.GetComponent<BoxCollider>()->SetTrigger(true);
        scene.Start();
        Steps(25);  // settle on the suspension
    }
    VehicleController* car = nullptr;
    GameObject* wall = nullptr;
    const glm::vec3 eye{0.0f, 0.7f, 0.0f};  // inside the car's chassis box
};

TEST_F(QueriesTest, QueriesPassThroughTheVehicleAndTriggersAndStopAtTheWall) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(eye, {0, 0, 1}, 100.0f, hit, {kAllLayers, car->colliders(), false}));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 19.5f, 0.05f);
    EXPECT_NEAR(hit.point.z, 19.5f, 0.05f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(world.Raycast(eye, {0, 0, 1}, INFINITY, hit, {kAllLayers, car->colliders(), false}))
        << "an unbounded ray reaches as far as the world goes";
    EXPECT_NEAR(hit.distance, 19.5f, 0.05f);

    ASSERT_TRUE(car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), wall) << "the vehicle's own segment test skips it";
    ASSERT_TRUE(car->SphereCast(eye, 0.5f, {0, 0, 1}, 30.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), wall);
    EXPECT_NEAR(hit.distance, 19.0f, 0.05f) << "the sphere's centre stops a radius short of the face";

    // From behind the car: the chassis blocks the ray unless it is ignored. (A ray starting inside a
    // collider never reports that collider.)
    const glm::vec3 behind(0.0f, 0.7f, -6.0f);
    ASSERT_TRUE(world.Raycast(behind, {0, 0, 1}, 100.0f, hit));
    EXPECT_EQ(&hit.collider->gameObject(), &car->gameObject());
    EXPECT_NEAR(hit.distance, 6.0f - 2.1f, 0.1f);
    ASSERT_TRUE(car->Linecast(behind, {0.0f, 0.7f, 30.0f}, hit));
    EXPECT_EQ(&hit.collider->gameObject(), wall) << "the vehicle's own segment test passes through it";
    ASSERT_TRUE(world.Raycast({0.0f, 0.7f, 3.0f}, {0, 0, 1}, 100.0f, hit, {kAllLayers, {}, true}));
    EXPECT_EQ(hit.collider->gameObject().name(), "Gate") << "triggers are hit when asked for";
    EXPECT_NEAR(hit.distance, 6.0f, 0.05f);

    wall->SetLayer(5);
    EXPECT_FALSE(car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit, ~LayerBit(5)))
        << "the wall's layer is masked out";
    EXPECT_FALSE(world.Raycast(eye, {0, 0, 1}, 15.0f, hit, {kAllLayers, car->colliders(), false}))
        << "too short";
}

TEST_F(QueriesTest, TheWorldFollowsActivationAndHandMadeMoves) {
    RaycastHit hit;
    wall->SetActive(false);
    EXPECT_FALSE(car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit))
        << "a deactivated object leaves the world at once";
    wall->SetActive(true);
    ASSERT_TRUE(car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit)) << "and comes back when activated";
    wall->transform().SetPosition({0.0f, 1.5f, 12.0f});
    Steps(1);
    ASSERT_TRUE(car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit));
    EXPECT_NEAR(hit.distance, 11.5f, 0.05f) << "a moved transform teleports its body";
}

}  // namespace
}  // namespace engine::test
