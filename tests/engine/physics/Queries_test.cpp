// Ray, segment and sphere queries: a vehicle's own colliders are passed through, walls stop the query,
// layers and triggers filter, and the world follows activation and hand-made moves.
#include "PhysicsFixture.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/VehicleController.h"
#include "tests/engine/physics/PhysicsDataFixture.h"

#include <gmock/gmock.h>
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

// Moves its target when anything enters its trigger: a move made while callbacks run, after the step
// wrote its poses back.
class MoveOnEnter : public Component {
  public:
    GameObject* target = nullptr;
    glm::vec3 to{0.0f};
    void OnTriggerEnter(Collider& /*other*/) override { target->transform().SetPosition(to); }
};

// Moves its object a little every physics step, like a chase camera: a transform that carries no body.
class Drifter : public Component {
  public:
    void FixedUpdate() override { transform().Translate({0.0f, 0.01f, 0.0f}); }
};

// The world skips its look at bodies while no transform moved, or only ones that carry no body, so every
// way of moving one must still reach it at the next step: after steps in which only the world wrote poses,
// while something else moves every step, through a parent, from a callback, and a collider inside its body.
TEST_F(QueriesTest, HandMadeMovesReachTheWorldHoweverAndWheneverTheyAreMade) {
    RaycastHit hit;
    auto wallDistance = [&] {
        return car->Linecast(eye, {0.0f, 0.7f, 30.0f}, hit) ? hit.distance : -1.0f;
    };
    Steps(10);  // only the car's pose written back
    wall->transform().SetPosition({0.0f, 1.5f, 14.0f});
    Steps(1);
    EXPECT_NEAR(wallDistance(), 13.5f, 0.05f) << "moved after steps in which nothing else moved";

    scene.CreateObject("Camera").AddComponent<Drifter>();
    Steps(10);
    wall->transform().SetPosition({0.0f, 1.5f, 13.0f});
    Steps(1);
    EXPECT_NEAR(wallDistance(), 12.5f, 0.05f) << "moved while a transform without a body moves every step";

    GameObject& row = scene.CreateObject("Row");
    wall->transform().SetParent(&row.transform());
    Steps(1);
    row.transform().SetPosition({0.0f, 0.0f, -1.0f});
    Steps(1);
    EXPECT_NEAR(wallDistance(), 11.5f, 0.05f) << "moved by its parent";

    auto& mover = scene.Find("Gate")->AddComponent<MoveOnEnter>();
    mover.target = wall;
    mover.to = {0.0f, 1.5f, 16.0f};
    GameObject& probe = scene.CreateObject("Probe");
    probe.transform().SetPosition({40.0f, 1.0f, 0.0f});
    probe.AddComponent<Rigidbody>().SetKinematic(true);
    probe.AddComponent<SphereCollider>(0.5f);
    Steps(1);
    probe.transform().SetPosition({0.0f, 1.5f, 10.0f});  // into the gate: the next step enters it
    Steps(1);
    ASSERT_EQ(wall->transform().position().z, 16.0f) << "the gate's callback ran";
    Steps(1);
    EXPECT_NEAR(wallDistance(), 15.5f, 0.05f) << "moved from a trigger callback";

    GameObject& cart = scene.CreateObject("Cart");
    cart.transform().SetPosition({5.0f, 0.0f, 0.0f});
    cart.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& plank = scene.CreateObject("Plank", &cart);
    plank.transform().SetLocalPosition({0.0f, 0.7f, 8.0f});  // beside the line of sight
    plank.AddComponent<BoxCollider>(glm::vec3(1.0f));
    Steps(1);
    plank.transform().SetLocalPosition({-5.0f, 0.7f, 8.0f});  // across it
    Steps(1);
    EXPECT_NEAR(wallDistance(), 7.5f, 0.05f) << "a collider moved inside its body";
}

// The world writes back only the bodies it holds as dynamic: a body that stops and starts being one, with
// others built and taken out meanwhile, must join and leave that set each time.
TEST_F(QueriesTest, ABodyMadeKinematicAndDynamicAgainStopsAndFollowsItsTransform) {
    GameObject& box = Box("Falling", {30.0f, 20.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    GameObject& other = Box("Other", {-30.0f, 20.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    Steps(25);
    const float fallen = box.transform().position().y;
    EXPECT_LT(fallen, 19.5f) << "a dynamic body's Transform follows it";

    box.GetComponent<Rigidbody>()->SetKinematic(true);
    scene.Destroy(other);
    Steps(25);
    EXPECT_EQ(box.transform().position().y, fallen) << "a kinematic body stays where its Transform is";

    box.GetComponent<Rigidbody>()->SetKinematic(false);
    Box("Late", {-30.0f, 20.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, 1.0f);
    Steps(25);
    EXPECT_LT(box.transform().position().y, fallen - 0.5f) << "dynamic again, it falls and is followed";
    EXPECT_LT(scene.Find("Late")->transform().position().y, 19.5f) << "and so is a body built meanwhile";
}

}  // namespace
}  // namespace engine::test

// Bodies built from scene data at start have the shapes the data gave, not the constructors' defaults.
namespace engine::test {
namespace {

TEST_F(PhysicsDataTest, BodiesAtStartHaveTheShapesOfTheData) {
    Load(R"([
      {"name": "Box", "components": {"BoxCollider": {"size": [2, 4, 2], "center": [0, 2, 0]}}},
      {"name": "Ball", "transform": {"position": [10, 0, 0]},
       "components": {"SphereCollider": {"radius": 1.5, "center": [0, 1.5, 0]}}},
      {"name": "Pill", "transform": {"position": [20, 0, 0]},
       "components": {"CapsuleCollider": {"radius": 0.5, "height": 3, "center": [0, 1.5, 0]}}},
      {"name": "Gate", "transform": {"position": [30, 0, 0]},
       "components": {"BoxCollider": {"size": [2, 4, 2], "isTrigger": true}}}
    ])");
    scene.Start();
    scene.RunFrame();
    const struct {
        const char* what;
        glm::vec3 origin, direction;
        const char* hits;  // null: nothing
        float distance;
    } rays[] = {
        {"the box's top", {0, 10, 0}, {0, -1, 0}, "Box", 6.0f},
        {"the box's side", {-5, 1, 0}, {1, 0, 0}, "Box", 4.0f},
        {"the ball's side", {5, 1.5f, 0}, {1, 0, 0}, "Ball", 3.5f},
        {"the pill's top", {20, 10, 0}, {0, -1, 0}, "Pill", 7.0f},
        {"the pill's side", {15, 1.5f, 0}, {1, 0, 0}, "Pill", 4.5f},
        {"through the trigger", {30, 10, 0}, {0, -1, 0}, nullptr, 0.0f},
    };
    for (const auto& ray : rays) {
        RaycastHit hit;
        const bool found = world.Raycast(ray.origin, ray.direction, 20.0f, hit);
        if (!ray.hits) {
            EXPECT_FALSE(found) << ray.what;
            continue;
        }
        ASSERT_TRUE(found) << ray.what;
        EXPECT_EQ(hit.collider->gameObject().name(), ray.hits) << ray.what;
        EXPECT_NEAR(hit.distance, ray.distance, 0.02f) << ray.what;
    }
}

// Scene data, and so --validate-assets, refuses the sizes the world would not build: the same rule.
// 3e38 is finite but overflows the box's volume and turns the body's position into NaN.
TEST_F(PhysicsDataTest, ColliderSizesTheWorldRefusesAreRefusedWhereTheyAreRead) {
    const struct {
        const char* component;
        const char* error;
    } cases[] = {
        {R"("BoxCollider": {"size": [1, 0, 1]})", "BoxCollider.size: each axis must be positive and at most 10000 m"},
        {R"("BoxCollider": {"size": [3e38, 1, 1]})", "BoxCollider.size: each axis must be positive"},
        {R"("BoxCollider": {"size": [20000, 1, 1]})", "got (20000, 1, 1)"},
        {R"("SphereCollider": {"radius": -1})", "SphereCollider.radius: must be positive and at most 10000 m"},
        {R"("CapsuleCollider": {"radius": 1e30})", "CapsuleCollider.radius: must be positive"},
        {R"("CapsuleCollider": {"height": 0})", "CapsuleCollider.height: must be positive"},
        {R"("CapsuleCollider": {"height": 1, "radius": 1})",
         "CapsuleCollider: height: must be at least twice the radius (2), got 1"},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(ErrorOf(std::string(R"({"name": "Part", "components": {)") + c.component + "}}"),
                    ::testing::HasSubstr(c.error));
    }
    EXPECT_EQ(ErrorOf(R"({"name": "Part", "components": {"BoxCollider": {"size": [10000, 0.01, 5]}}})"), "");
}

}  // namespace
}  // namespace engine::test
