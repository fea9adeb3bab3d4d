// A covered scene (a full-screen advert over the game): the game's loop stands still, the cover's own
// objects, the systems and the main-thread queue go on, and the game carries on where it stood.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Stands in for the ad network's system: reports the cover and keeps its own clock; also counts the
// fixed steps it is given, as physics would take them.
class CoverSystem : public SceneSystem {
  public:
    // The answer is a plain flag, so a test can flip the cover between two frames and the scene
    // sees the change when it next asks.
    bool CoversForeground(Scene& /*scene*/) override { return covered; }
    void OnFixedStep(Scene& /*scene*/, float /*deltaTime*/) override { ++fixedSteps; }
    // Copied in the hook itself, so a match with the scene's clock after the last covered frame
    // shows that the hook still ran in that frame.
    void OnAfterUpdate(Scene& scene) override { clock = scene.time().realtimeSinceStartup(); }
    bool covered = false;
    int fixedSteps = 0;
    double clock = 0.0;
};

struct Counts {
    int fixedUpdates = 0;
    int updates = 0;
    int lateUpdates = 0;
    int routineFrames = 0;  // frames a NextFrame loop resumed in
    int realtimeWaits = 0;  // WaitSecondsRealtime(0.5) waits ended
    bool operator==(const Counts&) const = default;
};

class Counter : public Component {
  public:
    // Both routines keep a reference to counts inside this component, so it must stay alive and in
    // place for as long as they can resume.
    void Start() override {
        StartRoutine(EveryFrame(counts));
        StartRoutine(EveryHalfSecond(counts));
    }
    void FixedUpdate() override { ++counts.fixedUpdates; }
    void Update() override { ++counts.updates; }
    void LateUpdate() override { ++counts.lateUpdates; }
    Counts counts;

  private:
    static Routine EveryFrame(Counts& counts) {
        for (;;) {
            co_await NextFrame{};
            // Counting after the await makes the number mean resumptions: starting the routine and
            // reaching the first await adds nothing.
            ++counts.routineFrames;
        }
    }
    static Routine EveryHalfSecond(Counts& counts) {
        for (;;) {
            // A new wait begins only once the previous one has resumed, so overdue waits do not
            // pile up.
            co_await WaitSecondsRealtime{0.5f};
            ++counts.realtimeWaits;
        }
    }
};

class CoverTest : public ::testing::Test {
  protected:
    CoverTest() : scene(std::make_unique<VirtualClock>(0.01)) {}  // 100 frames a second: 1 step in 2
    void SetUp() override {
        system = &scene.AddSystem<CoverSystem>();
        game = &scene.CreateObject("Vehicle").AddComponent<Counter>();
        GameObject& layer = scene.CreateObject("AdLayer");
        // Set on the layer alone, while the advert's Counter sits on a child: the tests rely on
        // the flag reaching descendants.
        layer.SetRunsWhileCovered(true);
        advert = &scene.CreateObject("Advert", &layer).AddComponent<Counter>();
        scene.Start();
        // Lets Start run and both routines reach their first await, so the tests take their
        // snapshots from a game already running, 0.1 s in.
        Frames(10);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.RunFrame();
    }
    Scene scene;
    // These three point at things the scene owns, so they are good only while the scene keeps
    // them.
    CoverSystem* system = nullptr;
    Counter* game = nullptr;
    Counter* advert = nullptr;
};

TEST_F(CoverTest, TheGameStandsStillWhileTheCoverGoesOn) {
    const Counts gameBefore = game->counts;
    const Counts advertBefore = advert->counts;
    const double scaled = scene.time().time();
    const double fixed = scene.time().fixedTime();
    const int steps = system->fixedSteps;
    const double real = scene.time().realtimeSinceStartup();
    bool queued = false;

    system->covered = true;
    scene.mainThreadQueue().Enqueue([&queued] { queued = true; });
    Frames(100);

    EXPECT_TRUE(scene.foregroundCovered());
    EXPECT_EQ(game->counts, gameBefore) << "no FixedUpdate, Update, LateUpdate or routine of the game";
    // Frozen values are compared exactly, since even a tiny advance would be wrong. The real clock
    // below gets a tolerance because 0.01 has no exact binary form.
    EXPECT_EQ(scene.time().time(), scaled);
    EXPECT_EQ(scene.time().deltaTime(), 0.0f);
    EXPECT_EQ(scene.time().fixedTime(), fixed);
    EXPECT_EQ(system->fixedSteps, steps) << "no physics step";
    EXPECT_NEAR(scene.time().realtimeSinceStartup() - real, 1.0, 1e-6);
    EXPECT_EQ(system->clock, scene.time().realtimeSinceStartup()) << "the SDK clocks keep up";
    EXPECT_TRUE(queued) << "the queue is drained (the advert's close comes through it)";
    EXPECT_EQ(advert->counts.updates - advertBefore.updates, 100);
    EXPECT_EQ(advert->counts.lateUpdates - advertBefore.lateUpdates, 100);
    EXPECT_EQ(advert->counts.routineFrames - advertBefore.routineFrames, 100);
    // The covered second runs from about 0.10 s to 1.10 s. The waits started in the first frames
    // end near 0.51 s and 1.01 s, both inside it; the third would end after 1.5 s.
    EXPECT_EQ(advert->counts.realtimeWaits - advertBefore.realtimeWaits, 2);
    EXPECT_EQ(advert->counts.fixedUpdates, advertBefore.fixedUpdates) << "no fixed step for anyone";
}

TEST_F(CoverTest, TheGameGoesOnWhereItStoodOnceUncovered) {
    const Counts before = game->counts;
    const double scaled = scene.time().time();
    system->covered = true;
    // Three seconds under cover would hold six half-second waits and, at one step in two frames,
    // 150 fixed steps. The checks below allow one of each.
    Frames(300);
    system->covered = false;
    scene.RunFrame();

    EXPECT_FALSE(scene.foregroundCovered());
    EXPECT_EQ(game->counts.updates, before.updates + 1);
    EXPECT_EQ(game->counts.routineFrames, before.routineFrames + 1);
    EXPECT_EQ(game->counts.realtimeWaits, before.realtimeWaits + 1) << "a real-time wait that ran out resumes";
    EXPECT_LE(game->counts.fixedUpdates, before.fixedUpdates + 1) << "no burst of catch-up steps";
    EXPECT_NEAR(scene.time().time() - scaled, 0.01, 1e-6) << "scaled time takes only the new frame";
}

TEST_F(CoverTest, TheCoverIsDecidedBeforeTheFrameAndCoversAnObjectMovedUnderTheLayer) {
    system->covered = true;
    // Taken once, before either frame, so the later +1 also confirms that the first covered frame
    // added nothing.
    const int updates = game->counts.updates;
    scene.RunFrame();
    EXPECT_EQ(game->counts.updates, updates) << "the first covered frame already stands still";

    // The object was created outside the layer, so passing here means the flag is looked up
    // through the present parent, not fixed at creation.
    game->gameObject().transform().SetParent(&scene.Find("AdLayer")->transform(), false);
    scene.RunFrame();
    EXPECT_EQ(game->counts.updates, updates + 1) << "under the layer it runs with the cover";
}

}  // namespace
}  // namespace engine
