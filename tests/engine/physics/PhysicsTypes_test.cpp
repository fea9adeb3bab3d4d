// The physics classes in scene data: every main field a template gives reads back, the bodies built at
// start have the shapes the data gave (not the constructors' defaults), and a vehicle's definition is
// read with the same checks as a definition file.
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/VehicleController.h"
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/scenedata/TypeTableFixture.h"

#include <gmock/gmock.h>

namespace engine::test {
namespace {

class PhysicsTypesTest : public TypeTableFixture {
  protected:
    PhysicsWorld& world = scene.AddSystem<PhysicsWorld>();
};

TEST_F(PhysicsTypesTest, EveryMainFieldReadsBack) {
    // Each pair is a component type and the fields to write and read back. Vectors such as [1, 2,
    // 3] have different parts, so swapped axes would show.
    ExpectFieldsReadBack({
        {"BoxCollider", R"({"size": [1, 2, 3], "center": [0, 1, 0], "isTrigger": true})"},
        {"SphereCollider", R"({"radius": 0.75, "center": [0, 0.5, 0]})"},
        {"CapsuleCollider", R"({"radius": 0.4, "height": 2.5, "isTrigger": true})"},
        {"MeshCollider", R"({"center": [1, 0, 0]})"},
        {"Rigidbody", R"({"mass": 80, "isKinematic": true, "centerOfMass": [0, 0.2, 0], "velocity": [1, 2, 3],
                          "angularVelocity": [0, 1, 0]})"},
        {"VehicleController", R"({"steerInput": 0.5, "throttleInput": -1, "brakeInput": 0.25,
                                  "handbrakeInput": 1})"},
        {"VehicleViewConfig", R"({"viewDistance": 6, "viewHeight": 2, "viewDamping": 4})"},
    });
}

TEST_F(PhysicsTypesTest, BodiesAtStartHaveTheShapesOfTheData) {
    // The objects stand 10 m apart along X, so a downward ray can meet just one of them and a
    // sideways ray meets its target first.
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
    // The distances follow from the data. The box is 4 high around y = 2, so its top is at 4 and a
    // ray from y = 10 travels 6. The pill's height of 3 includes its round ends: centred at 1.5 it
    // tops out at 3, giving 7, where a height without the ends would give 6.5.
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
        // The gate spans y = -2 to 2 right under its ray, so a miss shows that a plain Raycast
        // skips triggers. There is no hit to look at in this case.
        if (!ray.hits) {
            EXPECT_FALSE(found) << ray.what;
            continue;
        }
        // A miss has to end the test here, since the next line follows the collider pointer in the
        // hit.
        ASSERT_TRUE(found) << ray.what;
        EXPECT_EQ(hit.collider->gameObject().name(), ray.hits) << ray.what;
        EXPECT_NEAR(hit.distance, ray.distance, 0.02f) << ray.what;
    }
}

TEST_F(PhysicsTypesTest, AVehicleDefinitionIsReadStrictlyAndDrives) {
    // Two wheels are enough for a valid vehicle as long as one of them is driven.
    Load(R"({"name": "Car", "components": {"VehicleController": {"definition": {
        "mass": 900, "wheels": [{"position": [0, 0.35, 1.3], "steered": true},
                                {"position": [0, 0.35, -1.3], "driven": true}],
        "view": {"distance": 6}}}}})");
    scene.Start();
    const auto& car = *scene.FindByPath("Car")->GetComponent<VehicleController>();
    EXPECT_TRUE(car.valid());
    EXPECT_EQ(car.wheelCount(), 2);
    // The data lists no Rigidbody, so the one found here comes with the controller, and its mass
    // must be the definition's 900.
    ASSERT_NE(car.rigidbody(), nullptr);
    EXPECT_EQ(car.rigidbody()->mass(), 900.0f);
    EXPECT_EQ(car.definition().view->distance, 6.0f);

    // The expected texts hold the path to the bad field, with list positions as in
    // wheels[0].position, so an error can be traced to one entry in the data. The first case also
    // checks that the object's name comes in front.
    const struct {
        const char* definition;
        const char* error;
    } cases[] = {
        {R"({"mass": -1})", "Car: VehicleController.definition: mass: must be positive"},
        {R"({"wheels": [{"driven": true}]})", "VehicleController.definition: wheels[0].position: missing"},
        {R"({"engineForce": [{"speed": 3}]})", "definition: engineForce[0]: needs both speed and force"},
        {R"({"mas": 5})", "VehicleController.definition: mas: unknown field"},
        {R"({"view": {"distance": "far"}})", "definition: view.distance: expected a number"},
    };
    for (const auto& c : cases) {
        // The prefix opens three objects around the definition, and the three closing braces after
        // it match them.
        EXPECT_THAT(
            ErrorOf(std::string(R"({"name": "Car", "components": {"VehicleController": {"definition": )") +
                    c.definition + "}}}"),
            ::testing::HasSubstr(c.error));
    }
}

}  // namespace
}  // namespace engine::test
