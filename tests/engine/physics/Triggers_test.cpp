// Trigger callbacks: counts and order for a body crossing a box, delivery to every object concerned, and
// the leave that deactivation and destruction must still report.
#include "PhysicsFixture.h"

#include "engine/physics/SphereCollider.h"

#include <string>
#include <vector>

namespace engine::test {
namespace {

class TriggerLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Record("enter", other); }
    void OnTriggerStay(Collider& other) override { Record("stay", other); }
    void OnTriggerExit(Collider& other) override { Record("exit", other); }

    int Count(const std::string& kind) const {
        int n = 0;
        for (const auto& e : events) n += e == kind ? 1 : 0;
        return n;
    }
    std::vector<std::string> events;
    std::vector<std::string> others;

  private:
    void Record(const char* kind, Collider& other) {
        events.emplace_back(kind);
        others.push_back(other.gameObject().name());
    }
};

// Takes the entering collider out of the world from inside the callback, like a pickup despawning a car.
class DisableOnEnter : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
};

// Moves its object along +Z at a fixed speed each physics step, like a scripted kinematic car.
class Mover : public Component {
  public:
    float speed = 5.0f;  // m/s
    void FixedUpdate() override { transform().Translate({0.0f, 0.0f, speed * time().deltaTime()}); }
};

class TriggersTest : public PhysicsFixture {
  protected:
    // A 2 m deep trigger box across the +Z axis at z = 0, and a kinematic body whose sphere collider sits
    // on a child object, starting at z = start.
    void Build(float start) {
        gate = &scene.CreateObject("Gate");
        gate->transform().SetPosition({0.0f, 1.0f, 0.0f});
        gate->AddComponent<BoxCollider>(glm::vec3(4.0f, 4.0f, 2.0f)).SetTrigger(true);
        gateLog = &gate->AddComponent<TriggerLog>();

        car = &scene.CreateObject("Car");
        car->transform().SetPosition({0.0f, 1.0f, start});
        car->AddComponent<Rigidbody>().SetKinematic(true);
        carLog = &car->AddComponent<TriggerLog>();
        mover = &car->AddComponent<Mover>();
        GameObject& body = scene.CreateObject("Body", car);
        body.AddComponent<SphereCollider>(0.5f);
        bodyLog = &body.AddComponent<TriggerLog>();
    }

    GameObject* gate = nullptr;
    GameObject* car = nullptr;
    TriggerLog* gateLog = nullptr;
    TriggerLog* carLog = nullptr;
    TriggerLog* bodyLog = nullptr;
    Mover* mover = nullptr;
};

TEST_F(TriggersTest, BodyCrossingABoxEntersStaysEachStepAndLeavesOnce) {
    Build(-5.0f);
    Steps(200);  // 20 m at 5 m/s: well through
    // The sphere overlaps while its centre is within 1.5 m of the gate's middle: 3 m, 30 steps of 0.1 m.
    for (TriggerLog* log : {gateLog, carLog, bodyLog}) {
        EXPECT_EQ(log->Count("enter"), 1);
        EXPECT_EQ(log->Count("exit"), 1);
        EXPECT_NEAR(log->Count("stay"), 29, 2);
        ASSERT_FALSE(log->events.empty());
        EXPECT_EQ(log->events.front(), "enter");
        EXPECT_EQ(log->events.back(), "exit");
    }
    EXPECT_EQ(gateLog->others.front(), "Body") << "the trigger hears about the collider that entered";
    EXPECT_EQ(carLog->others.front(), "Gate") << "the body's object hears about its child's contacts";
    const auto events = world.TakeEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, "trigger_enter");
    EXPECT_EQ(events[0].a, "Gate");
    EXPECT_EQ(events[0].b, "Car");
    EXPECT_EQ(events[1].kind, "trigger_exit");
}

TEST_F(TriggersTest, DeactivatingOrDestroyingOneSideStillReportsTheLeave) {
    struct Case {
        const char* what;
        bool destroy;
        bool gateSide;
    };
    for (const Case c : {Case{"deactivate gate", false, true}, Case{"deactivate car", false, false},
                         Case{"destroy gate", true, true}, Case{"destroy car", true, false}}) {
        SCOPED_TRACE(c.what);
        Build(0.0f);
        mover->speed = 0.0f;
        const Weak<GameObject> built[] = {gate, car};
        Steps(5);
        ASSERT_EQ(gateLog->Count("enter"), 1);
        GameObject* target = c.gateSide ? gate : car;
        TriggerLog* survivor = c.gateSide ? carLog : gateLog;
        if (c.destroy) {
            scene.Destroy(*target);
        } else {
            target->SetActive(false);
        }
        scene.RunFrame();
        Steps(3);
        EXPECT_EQ(survivor->Count("exit"), 1);
        EXPECT_EQ(survivor->events.back(), "exit") << "no stay after the leave";
        if (!c.destroy) {
            target->SetActive(true);
            Steps(2);
            EXPECT_EQ(survivor->Count("enter"), 2) << "coming back in is a new enter";
        }
        for (const Weak<GameObject>& o : built) {
            if (o) scene.Destroy(*o);
        }
        scene.RunFrame();
    }
}

TEST_F(TriggersTest, ABodyTakenOutByOneTriggersEnterNeverExitsTheOthers) {
    Build(0.0f);  // starts inside: it reaches the gate and its twin in the same step
    mover->speed = 0.0f;
    GameObject& twin = scene.CreateObject("Twin");
    twin.transform().SetPosition(gate->transform().position());
    twin.AddComponent<BoxCollider>(glm::vec3(4.0f, 4.0f, 2.0f)).SetTrigger(true);
    TriggerLog& twinLog = twin.AddComponent<TriggerLog>();
    gate->AddComponent<DisableOnEnter>();
    twin.AddComponent<DisableOnEnter>();
    Steps(5);
    EXPECT_EQ(gateLog->Count("enter") + twinLog.Count("enter"), 1) << "the first Enter took the body out";
    for (TriggerLog* log : {gateLog, &twinLog, bodyLog}) {
        EXPECT_EQ(log->Count("exit"), log->Count("enter")) << "an Exit only follows an Enter";
        if (!log->events.empty()) {
            EXPECT_EQ(log->events.front(), "enter");
        }
    }
}

}  // namespace
}  // namespace engine::test
