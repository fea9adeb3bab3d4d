// End-of-frame destruction when callbacks change the scene under it: every dying component gets its
// callbacks exactly once, nothing survives pointing at a freed object, and ASan sees no stale access.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace engine {
namespace {

// Counts OnDestroy per name and runs an optional action from OnDisable or OnDestroy.
class Probe : public Component {
  public:
    // Keeps a reference to the map, so the map has to outlive the probe.
    Probe(std::string name, std::map<std::string, int>& destroyed)
        : name_(std::move(name)), destroyed_(destroyed) {}
    void OnDisable() override {
        if (onDisable) onDisable();
    }
    void OnDestroy() override {
        // Counted before the action runs, so the count holds whatever the action does to the
        // scene.
        ++destroyed_[name_];
        if (onDestroy) onDestroy();
    }
    std::function<void()> onDisable;
    std::function<void()> onDestroy;

  private:
    std::string name_;
    std::map<std::string, int>& destroyed_;
};

// Never ends by itself, so a routine count of zero shows that the scene removed it.
Routine Forever() {
    while (true) co_await NextFrame{};
}

class DestructionTest : public ::testing::Test {
  protected:
    // The name serves both as the object's name and as its key in the map.
    Probe& Make(const std::string& name, GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<Probe>(name, destroyed);
    }
    std::map<std::string, int> destroyed;  // declared first: the scene's shutdown still writes to it
    Scene scene;
};

TEST_F(DestructionTest, AnObjectDestroyedFromAnotherOnDestroyGetsItsCallbacks) {
    Probe& a = Make("a");
    Probe& b = Make("b");
    scene.Start();
    b.StartRoutine(Forever());
    // b is marked only while a's callbacks run, in the middle of the end-of-frame pass, so the
    // pass has to take in objects that join it late and still give them their callbacks.
    a.onDestroy = [&] { scene.Destroy(b.gameObject()); };
    scene.Destroy(a.gameObject());
    scene.RunFrame();
    EXPECT_EQ(destroyed["b"], 1);
    EXPECT_EQ(scene.routines().Count(), 0u);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    // One more frame would touch anything that still pointed at the freed objects.
    scene.RunFrame();
}

TEST_F(DestructionTest, AChildAddedUnderADyingParentGoesWithIt) {
    Probe& parent = Make("parent");
    Make("keeper");
    scene.Start();
    scene.Destroy(parent.gameObject());
    Make("spark", &parent.gameObject());
    // spark joins after the parent is marked but before the frame ends; late joins later still,
    // during the parent's own OnDestroy.
    parent.onDestroy = [&] { Make("late", &parent.gameObject()); };
    Weak<GameObject> spark(scene.FindByPath("parent/spark"));
    EXPECT_FALSE(spark) << "an object created under a dying parent is not found";
    scene.RunFrame();
    EXPECT_EQ(destroyed["spark"], 0) << "it was never awoken, so it gets no OnDestroy";
    ASSERT_EQ(scene.ObjectCount(), 1u) << "spark and late went with their parent";
    EXPECT_EQ(scene.Roots().front()->name(), "keeper");
}

TEST_F(DestructionTest, AChildLeavingItsDyingParentDoesNotMakeASiblingSkipItsCallbacks) {
    Probe& car = Make("car");
    Probe& trail = Make("trail", &car.gameObject());
    Probe& wheel = Make("wheel", &car.gameObject());
    scene.Start();
    wheel.StartRoutine(Forever());
    // trail leaves the child list while the car's children are being disabled. That moves wheel
    // into its place, so a loop by index over the live list would step past wheel.
    trail.onDisable = [&] { trail.transform().SetParent(nullptr); };
    scene.Destroy(car.gameObject());
    scene.RunFrame();
    EXPECT_EQ(destroyed["wheel"], 1);
    EXPECT_EQ(destroyed["trail"], 1) << "it was marked with its parent";
    EXPECT_EQ(scene.routines().Count(), 0u);
    scene.RunFrame();
}

TEST_F(DestructionTest, AComponentAddedWhileDyingIsNeverAwoken) {
    struct Counter : Component {
        void Awake() override { ++awakened; }
        int awakened = 0;
    };
    Probe& p = Make("p");
    scene.Start();
    Counter* added = nullptr;
    p.onDisable = [&] {
        // Adds to the component list while its callbacks are being run, so a loop that kept
        // iterators into the old storage would be left dangling.
        for (int i = 0; i < 8; ++i) added = &p.gameObject().AddComponent<Counter>();  // forces reallocation
        // Checked inside the callback because the object and its components are gone once RunFrame
        // returns.
        EXPECT_EQ(added->awakened, 0);
    };
    // A weak handle becomes empty when its object is freed, so it can be tested after the frame,
    // when p can't be used.
    Weak<GameObject> handle(p.gameObject());
    scene.Destroy(p.gameObject());
    scene.RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, AComponentDestroyedBeforeItsObjectGetsOnDestroyOnce) {
    Probe& p = Make("p");
    scene.Start();
    scene.Destroy(p);
    // The component is dying alone when its OnDestroy also destroys the object that holds it,
    // which would reach the same component a second time.
    p.onDestroy = [&] { scene.Destroy(p.gameObject()); };
    scene.RunFrame();
    EXPECT_EQ(destroyed["p"], 1);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(DestructionTest, ALoneComponentLeavesItsObjectBehind) {
    Probe& p = Make("p");
    scene.Start();
    scene.Destroy(p);
    scene.RunFrame();
    // Stops the test if no object is left, since front() on an empty list is undefined.
    ASSERT_EQ(scene.ObjectCount(), 1u);
    EXPECT_TRUE(scene.Roots().front()->components().empty());
    EXPECT_EQ(destroyed["p"], 1);
}

TEST(Reactivation, AnObjectBroughtBackInOnDisableKeepsItsRoutines) {
    struct Stubborn : Component {
        void OnEnable() override { StartRoutine(Forever()); }
        void OnDisable() override { gameObject().SetActive(true); }
    };
    Scene scene;
    auto& s = scene.CreateObject("s").AddComponent<Stubborn>();
    scene.Start();
    // OnDisable makes the object active again before this call returns, so the call must not go on
    // to stop the routines of an object that is now active. Start ran the first OnEnable and the
    // reactivation runs a second, which gives the 2 routines counted below.
    s.gameObject().SetActive(false);
    EXPECT_TRUE(s.gameObject().activeInHierarchy());
    EXPECT_EQ(scene.routines().Count(), 2u) << "the first routine and the one the second OnEnable started";
}

}  // namespace
}  // namespace engine
