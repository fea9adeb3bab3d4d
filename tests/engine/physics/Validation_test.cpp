// Bad shapes, bodies and vehicle definitions are rejected with an error naming the object (or file) and
// the field, and never reach Bullet.
#include "PhysicsFixture.h"

#include "engine/core/Log.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace engine::test {
namespace {

// Feeds broken shapes, masses, meshes, poses and vehicle definitions to the engine and checks both
// the report and the state left behind. The parameterised cases each add one bad component, step
// the world, then look for a log line with the object's path and the field, and cast a ray to show
// that nothing was built. The pose test does the same with infinite positions and then repairs
// them. The log is shared memory, so these tests empty it with Take() before acting and count only
// their own lines. The JSON tests need no scene and judge the parsed values or the text of the
// exception.
bool Logged(const std::vector<LogLine>& lines, const std::string& a, const std::string& b) {
    for (const auto& line : lines) {
        if (line.text.find(a) != std::string::npos && line.text.find(b) != std::string::npos) return true;
    }
    return false;
}

// One case: add puts the faulty component on the object and returns the one to be blamed, which
// need not be the first one added. The field text is searched for in the log and also becomes the
// test's name, so it must stay distinct between cases.
struct BadPart {
    const char* field;  // what the error must name
    std::function<Component&(GameObject&)> add;
};

// WithParamInterface adds only the parameter. The gtest base class already comes through
// PhysicsFixture, and TestWithParam would bring in a second one.
class ValidationTest : public PhysicsFixture, public ::testing::WithParamInterface<BadPart> {};

TEST_P(ValidationTest, RejectedWithTheObjectAndFieldNamedAndKeptOutOfTheWorld) {
    Log::Memory().Take();
    GameObject& course = scene.CreateObject("Course");
    // Placed under a parent so that the error has to give the whole path, not just the object's
    // own name.
    GameObject& part = scene.CreateObject("Bad Part", &course);
    part.transform().SetPosition({0.0f, 1.0f, 0.0f});
    Component& added = GetParam().add(part);
    Steps(2);
    EXPECT_TRUE(Logged(Log::Memory().Take(), "\"Course/Bad Part\"", GetParam().field));
    // The casts pick the check that fits the kind of component added; a null result skips the
    // others.
    if (auto* c = dynamic_cast<Collider*>(&added)) {
        EXPECT_FALSE(c->inWorld());
    }
    if (auto* rb = dynamic_cast<Rigidbody*>(&added)) {
        EXPECT_FALSE(rb->inWorld());
    }
    if (auto* v = dynamic_cast<VehicleController*>(&added)) {
        EXPECT_FALSE(v->valid());
    }
    RaycastHit hit;
    // The ray runs from y = 10 to y = -10 straight through the part at y = 1. This test lays no
    // ground, so any hit at all means that something was built.
    EXPECT_FALSE(world.Raycast({0.0f, 10.0f, 0.0f}, {0, -1, 0}, 20.0f, hit))
        << "nothing of it is in the world";
}

INSTANTIATE_TEST_SUITE_P(
    Parts, ValidationTest,
    ::testing::Values(
        BadPart{"size",
                [](GameObject& o) -> Component& { return o.AddComponent<BoxCollider>(glm::vec3(1, -1, 1)); }},
        BadPart{"radius", [](GameObject& o) -> Component& { return o.AddComponent<SphereCollider>(0.0f); }},
        // Finite, but its volume is not: the body's position would turn NaN on the first step.
        BadPart{"size: each axis must be positive and at most",
                [](GameObject& o) -> Component& {
                    o.AddComponent<Rigidbody>(10.0f);
                    return o.AddComponent<BoxCollider>(glm::vec3(3e38f, 1, 1));
                }},
        BadPart{"height",
                [](GameObject& o) -> Component& { return o.AddComponent<CapsuleCollider>(0.5f, 0.5f); }},
        BadPart{"mass",
                [](GameObject& o) -> Component& {
                    o.AddComponent<BoxCollider>();
                    // The box is sound and only the mass is wrong, yet the test's ray must miss
                    // the box too: a refused body keeps its collider out of the world.
                    return o.AddComponent<Rigidbody>(0.0f);
                }},
        BadPart{"triangle mesh",
                [](GameObject& o) -> Component& {
                    o.AddComponent<Rigidbody>(10.0f);
                    // The grid is a valid mesh; what is refused is a triangle mesh on an object
                    // whose Rigidbody has mass.
                    return o.AddComponent<MeshCollider>(TriangleMesh::Grid(2.0f, 2.0f, 1));
                }},
        BadPart{"mesh.indices",
                [](GameObject& o) -> Component& {
                    // Two vertices allow only the indices 0 and 1, so index 2 points past the end.
                    return o.AddComponent<MeshCollider>(TriangleMesh{{{0, 0, 0}, {1, 0, 0}}, {0, 1, 2}});
                }},
        BadPart{"gridSize: both sides must be positive",
                [](GameObject& o) -> Component& {
                    auto& c = o.AddComponent<MeshCollider>();
                    c.SetGridSize({-4.0f, 4.0f});
                    return c;
                }},
        BadPart{"gridCells: 0 is outside 1..256",
                [](GameObject& o) -> Component& {
                    auto& c = o.AddComponent<MeshCollider>();
                    c.SetGridSize({4.0f, 4.0f});
                    // The size is set to a valid one first, which leaves the cell count as the
                    // only fault.
                    c.SetGridCells(0);
                    return c;
                }},
        BadPart{"wheels",
                [](GameObject& o) -> Component& {
                    VehicleDefinition d;
                    // All other fields keep their defaults, so the empty wheel list is the only
                    // reason for refusal.
                    d.wheels.clear();
                    return o.AddComponent<VehicleController>(d);
                }}),
    [](const ::testing::TestParamInfo<BadPart>& p) {
        std::string name;
        // gtest accepts only letters, digits and underscores here, so "mesh.indices" becomes
        // mesh_indices. The cast is needed because isalnum is undefined for negative char values.
        for (const char ch : std::string(p.param.field))
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

using PoseValidationTest = PhysicsFixture;

// A Transform moved out of float range (a teleport to 1e39 ends up as infinity) must not reach Bullet:
// a body already built stays where it was, a new one waits, and both carry on once the pose is finite.
TEST_F(PoseValidationTest, NonFiniteTransformsAreRefusedOnceAndTheBodyCarriesOn) {
    Ground();
    const glm::vec3 far(INFINITY, 5.0f, 0.0f);
    struct Case {
        const char* what;
        float mass;
        // True: built at a finite pose and then moved away. False: created at the infinite one, so
        // there is no earlier pose to keep.
        bool builtFirst;
    };
    for (const Case c : {Case{"static moved", 0.0f, true}, Case{"dynamic moved", 10.0f, true},
                         Case{"static made", 0.0f, false}, Case{"dynamic made", 10.0f, false}}) {
        SCOPED_TRACE(c.what);
        Log::Memory().Take();
        GameObject& box = Box("Box", c.builtFirst ? glm::vec3(0.0f, 5.0f, 0.0f) : far, {1, 1, 1}, c.mass);
        const Collider* collider = box.GetComponent<BoxCollider>();
        Steps(2);
        if (c.builtFirst) box.transform().SetPosition(far);
        Steps(3);
        int reports = 0;
        // Each match adds one. The bad pose lasts for three steps, or five when the box was made
        // there, and still only one line may appear.
        for (const auto& line : Log::Memory().Take())
            reports += line.text.find("Box: Transform is not finite") != std::string::npos;
        EXPECT_EQ(reports, 1);
        RaycastHit hit;
        const bool found = world.Raycast({0.0f, 20.0f, 0.0f}, {0, -1, 0}, 30.0f, hit);
        // The ray is long enough to reach the ground, so found alone proves nothing; the collider
        // has to be compared as well.
        EXPECT_EQ(found && hit.collider == collider, c.builtFirst) << "a built body stays where it was";

        box.transform().SetPosition({0.0f, 5.0f, 0.0f});
        Steps(1);
        ASSERT_TRUE(world.Raycast({0.0f, 20.0f, 0.0f}, {0, -1, 0}, 30.0f, hit));
        EXPECT_EQ(hit.collider, collider);
        // The top of a 1 m box centred at y = 5 is at 5.5. The tolerance covers what a dynamic box
        // falls in the single step.
        EXPECT_NEAR(hit.point.y, 5.5f, 0.1f);
        if (c.mass > 0.0f) {
            Steps(100);
            // At rest the centre is half the box's height above the ground, which is 0.5.
            EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f)
                << "it fell again: Bullet still simulates it";
        }
        // Every case uses the same spot and the same ray, so a box left behind would be hit in the
        // next case.
        scene.Destroy(box);
        scene.RunFrame();
    }
}

TEST(PhysicsWithoutAWorld, ABodyIsAStartUpErrorNamingTheMissingSystem) {
    // No system is added to this scene, so the first collider has no world to join and
    // AddComponent itself must throw.
    Scene bare;
    bare.Start();
    GameObject& crate = bare.CreateObject("Crate");
    try {
        crate.AddComponent<BoxCollider>(glm::vec3(1.0f));
        FAIL() << "the scene has no PhysicsWorld";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "the scene has no engine::PhysicsWorld: call scene.AddSystem<engine::PhysicsWorld>() at "
                  "start-up");
    }
}

TEST(VehicleDefinitionJson, ReadsEveryFieldAndKeepsDefaultsForMissingOnes) {
    const VehicleDefinition d = VehicleDefinition::FromJson(R"({
        // comments are allowed
        "mass": 900, "grip": 1.4, "chassisSize": [1.6, 0.5, 3.8],
        "wheels": [{"position": [0, 0.3, 1.2], "steered": true}, {"position": [0, 0.3, -1.2], "driven": true}],
        "engineForce": [{"speed": 0, "force": 5000}, {"speed": 40, "force": 1000}],
        "view": {"distance": 6, "height": 2.5}
    })");
    EXPECT_EQ(d.mass, 900.0f);
    EXPECT_EQ(d.grip, 1.4f);
    EXPECT_EQ(d.chassisSize, glm::vec3(1.6f, 0.5f, 3.8f));
    ASSERT_EQ(d.wheels.size(), 2u);
    EXPECT_TRUE(d.wheels[0].steered && !d.wheels[0].driven && d.wheels[1].driven);
    // Linear between the two points: halfway from 0 to 40 m/s is halfway from 5000 to 1000, so
    // 3000.
    EXPECT_EQ(d.EngineForceAt(20.0f), 3000.0f);
    EXPECT_EQ(d.EngineForceAt(-3.0f), 5000.0f) << "flat below the first point";
    // The top speed is not in the JSON, so its default applies, and there the force is cut to zero
    // although the curve's last point still gives 1000.
    EXPECT_EQ(d.EngineForceAt(d.topSpeed), 0.0f);
    ASSERT_TRUE(d.view.has_value());
    EXPECT_EQ(d.view->distance, 6.0f);
    // Defaults also fill the gaps inside a nested object that is only partly given.
    EXPECT_EQ(d.view->damping, VehicleViewDefinition{}.damping);
    EXPECT_EQ(d.brakeForce, VehicleDefinition{}.brakeForce) << "a missing key keeps its default";
}

TEST(VehicleDefinitionJson, BadInputIsAnErrorNamingTheSourceAndField) {
    struct Case {
        const char* json;
        const char* message;
    };
    for (const Case& c : {
             Case{R"({"wheels": []})", "wheels: a vehicle needs at least one wheel"},
             Case{R"({"mass": -5})", "mass: must be positive"},
             Case{R"({"mas": 5})", "mas: unknown field"},
             Case{R"({"mass": "heavy"})", "mass: expected a number"},
             Case{R"({"wheels": [{"steered": true}]})", "wheels[0].position: missing"},
             Case{R"({"wheels": [{"position": [0, 0.3, 1]}]})", "wheels: no wheel is driven"},
             Case{R"({"engineForce": [{"speed": 10, "force": 1}, {"speed": 5, "force": 1}]})",
                  "engineForce[1].speed"},
             Case{R"({"view": {"distance": 0}})", "view.distance: must be positive"},
             Case{R"({"mass": 1200,)", "(top level): invalid JSON"},
             Case{R"([1, 2])", "(top level): expected an object"},
         }) {
        SCOPED_TRACE(c.json);
        try {
            VehicleDefinition::FromJson(c.json, "cars/test.json");
            // ADD_FAILURE does not return, so the remaining cases still run after a wrongly
            // accepted one.
            ADD_FAILURE() << "accepted";
        } catch (const VehicleDefinitionError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, which makes this a prefix test:
            // the source name must come first.
            EXPECT_EQ(what.rfind("cars/test.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

}  // namespace
}  // namespace engine::test
