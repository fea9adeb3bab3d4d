// The physics automation section and verbs as a script sees them.
#include "PhysicsFixture.h"

#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/physics/PhysicsAutomation.h"
#include "engine/physics/SphereCollider.h"

#include <nlohmann/json.hpp>

namespace engine::test {
namespace {

using nlohmann::json;

// Drives a small scene through the automation registry alone: calls go in as JSON arguments and
// results come back in the "physics" section of the state. The car starts at the origin facing +Z,
// with a trigger gate at z = 8 and a solid wall at z = 15 in its path, so full travel gives a
// known series of events. Reading the state also empties the event log, so a test that needs one
// batch twice must keep the JSON it got.
class PhysicsAutomationTest : public PhysicsFixture {
  protected:
    void SetUp() override {
        RegisterPhysicsAutomation(scene, registry);
        Ground();
        car = &Car();
        Box("Wall", {0.0f, 1.5f, 15.0f}, {10.0f, 3.0f, 1.0f});
        GameObject& gate = Box("Gate", {0.0f, 1.5f, 8.0f}, {10.0f, 3.0f, 1.0f});
        // The gate has to be a trigger before the car arrives, or the car would crash at z = 7.5
        // and never reach the wall.
        gate.GetComponent<BoxCollider>()->SetTrigger(true);
        scene.Start();
    }
    json Physics() { return registry.State()["physics"]; }
    AutomationRegistry registry;
    VehicleController* car = nullptr;
};

TEST_F(PhysicsAutomationTest, DriveListsTaggedBodiesAndReportsEachEventOnce) {
    Steps(10);
    json state = Physics();
    // This one must be fatal, because the lines below index the first body.
    ASSERT_EQ(state["bodies"].size(), 1u) << "only tagged objects are listed";
    EXPECT_EQ(state["bodies"][0]["name"], "Car");
    EXPECT_EQ(state["bodies"][0]["tag"], "Player");
    EXPECT_TRUE(state["bodies"][0]["vehicle"].get<bool>());

    registry.Call("drive", json::array({"Car", 0.8, 0.0, 0.0, 0.0}));
    EXPECT_FLOAT_EQ(car->throttleInput, 0.8f);
    json events = json::array();
    ASSERT_TRUE(StepUntil(
        [&] {
            // Each poll takes the events out of the log, so they are gathered here across polls.
            // Keeping just the last batch would lose the gate's enter and exit long before the
            // crash.
            const json now = Physics();
            for (const auto& e : now["events"]) events.push_back(e);
            return !events.empty() && events.back()["kind"] == "collision_enter";
        },
        10.0f))
        << events.dump() << " z=" << car->transform().position().z;
    // Exactly three means that neither the gate nor the wall was reported twice while the car
    // overlapped or touched it.
    ASSERT_EQ(events.size(), 3u) << events.dump();
    EXPECT_EQ(events[0]["kind"], "trigger_enter");
    EXPECT_EQ(events[0]["a"], "Gate");
    EXPECT_EQ(events[0]["b"], "Car");
    EXPECT_EQ(events[1]["kind"], "trigger_exit");
    const json& crash = events[2];
    EXPECT_EQ(crash["a"], "Car");
    EXPECT_EQ(crash["b"], "Wall");
    // In a head-on crash the push is mostly along Z. Absolute values are compared so the check
    // does not depend on which way the impulse points.
    EXPECT_GT(std::abs(crash["impulse"][2].get<float>()), std::abs(crash["impulse"][1].get<float>()));
    EXPECT_GT(crash["relative_speed"].get<float>(), 3.0f);
    EXPECT_TRUE(Physics()["events"].empty()) << "reading the state took the events";
    EXPECT_GT(Physics()["bodies"][0]["speed"].get<float>(), -100.0f);
}

TEST_F(PhysicsAutomationTest, TeleportMovesAndStopsTheBodyAndBadCallsAreErrors) {
    car->throttleInput = 1.0f;
    // One second at full throttle gives the car speed and a non-zero input, so the zeros expected
    // below have to come from the calls.
    Steps(50);
    registry.Call("drive", json::array({"Car"}));
    EXPECT_EQ(car->throttleInput, 0.0f) << "missing inputs read 0";
    // The arguments after the name are x, y, z and the heading in degrees.
    registry.Call("teleport", json::array({"Car", 30.0, 0.5, -20.0, 90.0}));
    Steps(1);
    const json body = Physics()["bodies"][0];
    EXPECT_NEAR(body["position"][0].get<float>(), 30.0f, 0.05f);
    EXPECT_NEAR(body["position"][2].get<float>(), -20.0f, 0.05f);
    EXPECT_NEAR(body["heading"].get<float>(), 90.0f, 0.5f);
    EXPECT_NEAR(body["speed"].get<float>(), 0.0f, 0.3f) << "a teleport stops the body";

    EXPECT_THROW(registry.Call("drive", json::array({"Nobody", 1.0})), AutomationError);
    // The wall exists but has no VehicleController, so this fails for another reason than the
    // unknown name above.
    EXPECT_THROW(registry.Call("drive", json::array({"Wall", 1.0})), AutomationError);
    EXPECT_THROW(registry.Call("drive", json::array({"Car", "fast"})), AutomationError);
    EXPECT_THROW(registry.Call("teleport", json::array({"Car", 1.0})), AutomationError);
    EXPECT_THROW(registry.Call("teleport", json::array({"Car", 1e39, 0.5, 0.0})), AutomationError)
        << "finite as a double, infinite as a float";
}

TEST_F(PhysicsAutomationTest, EventsPastTheLogsCapacityAreCountedAsDropped) {
    // 300 bodies appearing inside the gate at once: 300 trigger_enter events in one step.
    for (int i = 0; i < 300; ++i) {
        GameObject& pebble = scene.CreateObject("Pebble");
        // The x positions run from -4.5 to 4.47, inside the gate's half width of 5, so every
        // pebble overlaps it.
        pebble.transform().SetPosition({-4.5f + 0.03f * static_cast<float>(i), 1.5f, 8.0f});
        pebble.AddComponent<Rigidbody>().SetKinematic(true);
        pebble.AddComponent<SphereCollider>(0.1f);
    }
    Steps(1);
    const json state = Physics();
    // The log holds 256 events, and the other 44 of the 300 are only counted.
    EXPECT_EQ(state["events"].size(), 256u);
    EXPECT_EQ(state["dropped_events"], 300 - 256);
}

}  // namespace
}  // namespace engine::test
