// The scene's lifecycle guarantees: creation pass before start pass, late objects, activation, destruction.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// One log shared by the recorders of a test, so the order of calls between different components
// can be compared as a single list.
std::vector<std::string> g_calls;

// Writes "id.Hook" for each hook it gets. The id is given separately from the object's name, so
// two recorders on one object can still be told apart.
class Recorder : public Component {
  public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override { g_calls.push_back(id_ + ".Update"); }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

  private:
    std::string id_;
};

// Reads a peer's state in Start: the creation pass must have run for everyone first.
class Reader : public Component {
  public:
    // Without a peer set, this stays false instead of reading through null, as in the batch test,
    // where no peer is given.
    void Start() override { sawPeerAwake = peerAwoken && *peerAwoken; }
    const bool* peerAwoken = nullptr;
    bool sawPeerAwake = false;
};
class Writer : public Component {
  public:
    void Awake() override { awoken = true; }
    bool awoken = false;
};

class LifecycleTest : public ::testing::Test {
  protected:
    // The fixture's scene is destroyed after the test body, so anything its teardown records comes
    // too late for that test's checks and is wiped here before the next one.
    void SetUp() override { g_calls.clear(); }
    Scene scene;
};

TEST_F(LifecycleTest, CreationPassRunsForAllBeforeAnyStart) {
    auto& reader = scene.CreateObject("r").AddComponent<Reader>();
    // Created after the reader on purpose: if each object were awoken and started in turn, the
    // reader's Start would run before this Awake and see false.
    auto& writer = scene.CreateObject("w").AddComponent<Writer>();
    reader.peerAwoken = &writer.awoken;
    scene.CreateObject("a").AddComponent<Recorder>("a");
    scene.CreateObject("b").AddComponent<Recorder>("b");
    EXPECT_TRUE(g_calls.empty()) << "nothing runs before the scene starts";
    scene.Start();
    EXPECT_TRUE(reader.sawPeerAwake);
    // Awake and OnEnable come as a pair for each component, then the Starts follow in creation
    // order. No Update appears, because starting the scene does not run a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start",
                                                 "b.Start"}));
}

TEST_F(LifecycleTest, LateComponentAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
    scene.Start();
    auto& obj = scene.CreateObject("late");
    obj.AddComponent<Recorder>("late");
    // Checked before any frame runs, so both calls must have come from within AddComponent; only
    // Start is left for the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    scene.RunFrame();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.Start", "late.Update"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    child.AddComponent<Recorder>("c");
    // Only the parent is switched off. The child's own setting is untouched, yet it counts as
    // inactive, and its Awake is held back through both the scene's start and a whole frame.
    parent.SetActive(false);
    scene.Start();
    scene.RunFrame();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.SetActive(true);
    scene.RunFrame();
    // No frame follows this call, so OnDisable has to arrive during SetActive itself.
    parent.SetActive(false);
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.OnDisable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoUpdateAndStartsWhenEnabled) {
    auto& rec = scene.CreateObject("o").AddComponent<Recorder>("o");
    rec.SetEnabled(false);
    scene.Start();
    scene.RunFrame();
    // A disabled component on an active object does get its Awake, unlike one on an inactive
    // object; OnEnable and Start wait until it is enabled.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake"}));
    rec.SetEnabled(true);
    scene.RunFrame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"o.Awake", "o.OnEnable", "o.Start", "o.Update"}));
}

TEST_F(LifecycleTest, DestructionWaitsForTheEndOfTheFrameAndNullsHandles) {
    auto& parent = scene.CreateObject("p");
    auto& child = scene.CreateObject("c", &parent);
    auto& rec = child.AddComponent<Recorder>("c");
    scene.Start();
    Weak<GameObject> handle(child);
    Weak<Recorder> recHandle(rec);
    // Destroying the parent takes the child with it. The references child and rec must not be used
    // once the frame below has run; only the weak handles can still be asked.
    scene.Destroy(parent);
    EXPECT_TRUE(handle) << "still there until the frame ends";
    EXPECT_EQ(scene.Find("c"), nullptr) << "but no longer found";
    scene.RunFrame();
    EXPECT_FALSE(handle);
    EXPECT_FALSE(recHandle);
    EXPECT_EQ(scene.ObjectCount(), 0u);
    EXPECT_EQ(g_calls.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, FindByPathWalksNamesFromARoot) {
    auto& canvas = scene.CreateObject("Canvas");
    auto& garage = scene.CreateObject("Garage", &canvas);
    auto& buy = scene.CreateObject("Buy", &garage);
    // The path starts with the name of a root and goes down one name per slash; a name without a
    // match gives nullptr. path() builds the same string from the object upwards.
    EXPECT_EQ(scene.FindByPath("Canvas/Garage/Buy"), &buy);
    EXPECT_EQ(scene.FindByPath("Canvas"), &canvas);
    EXPECT_EQ(scene.FindByPath("Canvas/Nope"), nullptr);
    EXPECT_EQ(buy.path(), "Canvas/Garage/Buy");
}

TEST_F(LifecycleTest, BatchDefersAwakeUntilTheGroupIsBuilt) {
    scene.Start();
    Reader* reader = nullptr;
    {
        // Creation is held back for as long as this variable lives, so the enclosing braces
        // matter: the Awakes run at the closing one, before the check that follows. No frame runs
        // afterwards, so no Start is expected.
        auto batch = scene.BeginBatch();
        auto& o = scene.CreateObject("o");
        o.AddComponent<Recorder>("first");
        o.AddComponent<Recorder>("second");
        EXPECT_TRUE(g_calls.empty());
        reader = &o.AddComponent<Reader>();
    }
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
    EXPECT_NE(reader, nullptr);
}

// The frame stops calling a hook a class does not have; what has it must go on getting it every frame,
// in creation order, a component disabled at first and one added during a pass included.
TEST_F(LifecycleTest, EachHookKeepsReachingTheClassesThatHaveIt) {
    struct Late : Component {
        void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
    };
    struct Spawner : Component {
        void Update() override {
            g_calls.push_back("spawner.Update");
            // Adds a component in the middle of the Update pass, once only, so that the list of
            // receivers grows while it is being walked.
            if (!spawned) spawned = &scene().CreateObject("child").AddComponent<Recorder>("child");
        }
        Recorder* spawned = nullptr;
    };
    scene.CreateObject("a").AddComponent<Recorder>("a");
    scene.CreateObject("late").AddComponent<Late>();
    scene.CreateObject("spawner").AddComponent<Spawner>();
    auto& held = scene.CreateObject("held").AddComponent<Recorder>("held");
    held.SetEnabled(false);
    scene.Start();
    // Two frames pass with the held component disabled, so its Update must still be found after
    // frames in which it was not called.
    scene.RunFrame();
    scene.RunFrame();
    held.SetEnabled(true);
    g_calls.clear();
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame();
        if (frame == 0) g_calls.clear();  // the frame that starts the held component
    }
    // The child was created during the first frame, after held, so it comes last among the
    // Updates. LateUpdate follows the whole Update pass, although its object was created second.
    const std::vector<std::string> frame{"a.Update", "spawner.Update", "held.Update", "child.Update",
                                         "late.LateUpdate"};
    std::vector<std::string> twice = frame;
    // Three frames run and the first is cleared away, which leaves two identical frames of five
    // calls, ten entries in all.
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(g_calls, twice);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
    struct PauseProbe : Component {
        void OnApplicationPause(bool p) override { seen.push_back(p); }
        std::vector<bool> seen;
    };
    auto& probe = scene.CreateObject("o").AddComponent<PauseProbe>();
    scene.Start();
    scene.SetApplicationPaused(true);
    // Repeating the same state must not call the hook again: true, true, false arrives as true,
    // false. No frame runs in between, so the calls come straight from the setter.
    scene.SetApplicationPaused(true);
    scene.SetApplicationPaused(false);
    EXPECT_EQ(probe.seen, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
