// Collision reports: a vertical landing and a horizontal crash must differ the way the damage rule needs
// (direction of the impulse), and both must carry the speed of the impact.
#include "PhysicsFixture.h"

#include "engine/physics/Collision.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>
#include <vector>

namespace engine::test {
namespace {

class CollisionLog : public Component {
  public:
    void OnCollisionEnter(const Collision& c) override {
        if (!first) first = c;
        ++enters;
    }
    void OnCollisionExit(const Collision&) override { ++exits; }
    std::optional<Collision> first;
    int enters = 0;
    int exits = 0;
};

struct ImpactCase {
    const char* name;
    glm::vec3 start;     // box centre
    glm::vec3 velocity;  // m/s at the start
    glm::vec3 travel;    // direction of motion at the impact
    bool ground;         // a mesh ground (landing) or a wall ahead (crash)
    int axis;            // the axis the impulse must be mainly along
    float speed;         // expected impact speed, m/s
};

class CollisionsTest : public PhysicsFixture, public ::testing::WithParamInterface<ImpactCase> {};

TEST_P(CollisionsTest, ImpulseFollowsTheImpactAndRelativeSpeedIsTheImpactSpeed) {
    const ImpactCase& c = GetParam();
    if (c.ground) {
        Ground();
    } else {
        Box("Wall", {0.0f, 5.0f, 3.5f}, {10.0f, 10.0f, 1.0f});
    }
    GameObject& box = Box("Box", c.start, glm::vec3(1.0f), 100.0f);
    box.GetComponent<Rigidbody>()->SetVelocity(c.velocity);
    auto& log = box.AddComponent<CollisionLog>();
    GameObject& other = *scene.Find(c.ground ? "Ground" : "Wall");
    auto& otherLog = other.AddComponent<CollisionLog>();

    ASSERT_TRUE(StepUntil([&] { return log.first.has_value(); }, 3.0f));
    const Collision& hit = *log.first;
    EXPECT_EQ(&hit.gameObject(), &other);
    EXPECT_EQ(hit.rigidbody, nullptr) << "static geometry has no body";
    ASSERT_FALSE(hit.contacts.empty());
    const glm::vec3 j = glm::abs(hit.impulse);
    for (int axis = 0; axis < 3; ++axis) {
        if (axis != c.axis) {
            EXPECT_GT(j[c.axis], 3.0f * j[axis]) << "impulse " << j.x << " " << j.y << " " << j.z;
        }
    }
    // The impulse pushes the box back against its motion; the normal points towards the box.
    EXPECT_LT(glm::dot(hit.impulse, c.travel), 0.0f);
    EXPECT_LT(glm::dot(hit.contacts[0].normal, c.travel), 0.0f);
    EXPECT_NEAR(glm::length(hit.relativeVelocity), c.speed, 0.6f);
    EXPECT_GT(glm::dot(hit.relativeVelocity, c.travel), 0.0f)
        << "the box's velocity relative to the obstacle";

    ASSERT_TRUE(otherLog.first.has_value()) << "both sides hear of the collision";
    EXPECT_EQ(otherLog.first->rigidbody, box.GetComponent<Rigidbody>());
    EXPECT_NEAR(glm::length(otherLog.first->impulse + hit.impulse), 0.0f, 1e-3f) << "equal and opposite";
    EXPECT_EQ(log.enters, 1) << "one enter per collider pair however many manifolds Bullet keeps";

    const auto events = world.TakeEvents();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events[0].kind, "collision_enter");
    EXPECT_EQ(events[0].a, "Box") << "the moving body comes first";
    EXPECT_NEAR(events[0].relativeSpeed, c.speed, 0.6f);
}

// Falling 5 m lands at sqrt(2 g h) = 9.9 m/s; the crash flies 2.5 m at 10 m/s into the wall.
INSTANTIATE_TEST_SUITE_P(
    Impacts, CollisionsTest,
    ::testing::Values(
        ImpactCase{"Landing", {0.0f, 5.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, true, 1, 9.9f},
        ImpactCase{"Crash", {0.0f, 5.0f, 0.0f}, {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, 1.0f}, false, 2, 10.0f}),
    [](const ::testing::TestParamInfo<ImpactCase>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace engine::test

namespace engine::test {
namespace {

class LayersTest : public PhysicsFixture {};

TEST_F(LayersTest, LayersTheMatrixKeepsApartPassThroughEachOther) {
    Ground().SetLayer(0);
    GameObject& ghost = Box("Ghost", {0.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 10.0f);
    ghost.SetLayer(3);
    GameObject& solid = Box("Solid", {3.0f, 2.0f, 0.0f}, glm::vec3(1.0f), 10.0f);
    world.layers().Set(3, 0, false);
    auto& log = ghost.AddComponent<CollisionLog>();
    Steps(50);
    EXPECT_LT(ghost.transform().position().y, -1.0f) << "fell through the ground";
    EXPECT_EQ(log.enters, 0);
    EXPECT_NEAR(solid.transform().position().y, 0.5f, 0.05f) << "other layers still land";
}

// The world keeps a small pool of contact pairs; more bodies touching at once than it holds must still
// all be held up.
TEST_F(PhysicsFixture, MoreTouchingPairsThanThePoolHoldsAllLand) {
    Box("Floor", {0.0f, -0.5f, 0.0f}, {80.0f, 1.0f, 80.0f});
    std::vector<GameObject*> boxes;
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            const glm::vec3 at(2.0f * static_cast<float>(x) - 19.0f, 0.6f, 2.0f * static_cast<float>(z) - 19.0f);
            boxes.push_back(&Box("Box", at, glm::vec3(1.0f), 1.0f));
        }
    }
    Steps(25);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        ASSERT_NEAR(boxes[i]->transform().position().y, 0.5f, 0.05f) << "box " << i;
    }
}

}  // namespace
}  // namespace engine::test
