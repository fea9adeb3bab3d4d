// Routines: each awaiter's timing, scaled versus real time, ownership and silent ending.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Measures in which frame a waiting routine goes on, and what ends one early. Host has no
// behaviour; it is the owner on which routines are started. The virtual clock moves 0.1 s per
// frame, so a wait in seconds maps to a frame number. Record awaits what it is given and then
// writes the frame counter to a vector, which the tests read after running frames. Other routines
// cover nesting, hand-over from a thread and the ways an owner or a handle stops them.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
  protected:
    RoutineTest() : scene(std::make_unique<VirtualClock>(0.1)) {}  // 10 frames per second keeps sums exact
    void SetUp() override {
        host = &scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
    }
    // Runs frames until the frame counter reaches n.
    void RunUntilFrame(std::int64_t n) {
        while (scene.time().frameCount() < n) scene.RunFrame();
    }
    Scene scene;
    // The scene owns the component; this pointer dangles once the host's object is destroyed and
    // the frame has ended.
    Host* host = nullptr;
    std::vector<std::int64_t> resumedAt;
};

// The awaitable is taken by value so that it lives in the coroutine frame across the wait. The
// scene and the vector are references and must outlive the routine.
Routine Record(const Scene& scene, std::vector<std::int64_t>& out, auto awaitable) {
    co_await std::move(awaitable);
    out.push_back(scene.time().frameCount());
}

TEST(RoutineTiming, EachAwaiterResumesInTheExpectedFrame) {
    using Make = std::function<Routine(const Scene&, std::vector<std::int64_t>&)>;
    struct Case {
        const char* name;
        Make make;
        std::int64_t frame;  // frames are 0.1 s of real time each
    };
    // Half a second at 0.1 s per frame gives frame 5. Waits of zero still give up one frame, so
    // they land on frame 1 like NextFrame.
    const Case cases[] = {
        {"NextFrame", [](const Scene& s, auto& out) { return Record(s, out, NextFrame{}); }, 1},
        {"EndOfFrame", [](const Scene& s, auto& out) { return Record(s, out, EndOfFrame{}); }, 1},
        {"WaitFrames(3)", [](const Scene& s, auto& out) { return Record(s, out, WaitFrames{3}); }, 3},
        {"WaitFrames(0)", [](const Scene& s, auto& out) { return Record(s, out, WaitFrames{0}); }, 1},
        {"WaitSeconds(0.5)", [](const Scene& s, auto& out) { return Record(s, out, WaitSeconds{0.5f}); }, 5},
        {"WaitSeconds(0)", [](const Scene& s, auto& out) { return Record(s, out, WaitSeconds{0.0f}); }, 1},
        {"WaitSecondsRealtime(0.3)",
         [](const Scene& s, auto& out) { return Record(s, out, WaitSecondsRealtime{0.3f}); }, 3},
    };
    for (const auto& c : cases) {
        // A new scene per case starts the frame counter at 0, so the expected numbers do not
        // depend on earlier cases.
        Scene scene(std::make_unique<VirtualClock>(0.1));
        auto& host = scene.CreateObject("host").AddComponent<Host>();
        scene.Start();
        std::vector<std::int64_t> out;
        host.StartRoutine(c.make(scene, out));
        // The longest expected wait is 5 frames. The limit of 10 turns an awaiter that never
        // resumes into a failed size check instead of an endless loop.
        for (int i = 0; i < 10 && out.empty(); ++i) scene.RunFrame();
        ASSERT_EQ(out.size(), 1u) << c.name;
        EXPECT_EQ(out[0], c.frame) << c.name;
    }
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenEveryFrame) {
    bool flag = false;
    host->StartRoutine(Record(scene, resumedAt, WaitUntil{[&] { return flag; }}));
    RunUntilFrame(4);
    EXPECT_TRUE(resumedAt.empty());
    // Set between frames 4 and 5, so the check made in frame 5 is the first to see it.
    flag = true;
    scene.RunFrame();
    EXPECT_EQ(resumedAt, std::vector<std::int64_t>{5});

    host->StartRoutine(Record(scene, resumedAt, WaitUntil{[] { return true; }}));
    EXPECT_EQ(resumedAt.back(), 5) << "a predicate already true does not wait";
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsButNotRealTimeWaits) {
    host->StartRoutine(Record(scene, resumedAt, WaitSeconds{0.2f}));
    std::vector<std::int64_t> real;
    host->StartRoutine(Record(scene, real, WaitSecondsRealtime{0.2f}));
    // The scale changes after both waits have begun, so the scaled wait must follow the current
    // scale and not an end time fixed at its start.
    scene.time().SetTimeScale(0.0f);
    RunUntilFrame(10);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(real, std::vector<std::int64_t>{2});
    scene.time().SetTimeScale(1.0f);
    RunUntilFrame(12);
    // Ten frames at scale 0 added nothing to the scaled wait. Frames 11 and 12 supply its 0.2 s.
    EXPECT_EQ(resumedAt, std::vector<std::int64_t>{12});
}

TEST_F(RoutineTest, AsyncResultSetOnAnotherThreadResumesTheRoutine) {
    AsyncResult<int> result;
    int got = 0;
    // The routine and the thread each hold their own copy of the result, and Set on one copy
    // reaches the other, so copies share one state.
    host->StartRoutine([](AsyncResult<int> r, int& out) -> Routine { out = co_await r; }(result, got));
    scene.RunFrame();
    std::thread([result] { result.Set(42); }).join();
    // Set does not resume the routine on the calling thread. It continues in the next frame, so
    // got is written on the test thread.
    EXPECT_EQ(got, 0);
    scene.RunFrame();
    EXPECT_EQ(got, 42);
}

// Coroutine lambdas must not capture: the closure dies before the routine ends. Parameters are copied
// into the frame, so routines take what they need as arguments.
Routine Child(std::vector<std::string>& steps) {
    steps.push_back("child start");
    co_await WaitFrames{2};
    steps.push_back("child end");
}

Routine Parent(std::vector<std::string>& steps) {
    steps.push_back("parent start");
    co_await Child(steps);
    steps.push_back("parent end");
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesTheParentWhenItEnds) {
    std::vector<std::string> steps;
    host->StartRoutine(Parent(steps));
    RunUntilFrame(1);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
    RunUntilFrame(2);
    // The child's two-frame wait ends in frame 2, and the parent goes on in that same frame
    // without losing another.
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

// Reports its own destruction. As a local of a routine it is also destroyed when the suspended
// frame is thrown away, which shows that the locals were cleaned up without the routine resuming.
// The flag must outlive the routine.
struct Guard {
    bool* flag;
    ~Guard() { *flag = true; }
};

TEST_F(RoutineTest, DeactivatingTheOwnerEndsTheRoutineSilentlyRunningDestructors) {
    bool destroyed = false;
    bool continued = false;
    host->StartRoutine([](bool& d, bool& c) -> Routine {
        Guard g{&d};
        co_await WaitFrames{3};
        c = true;
    }(destroyed, continued));
    scene.RunFrame();
    host->gameObject().SetActive(false);
    // Checked before another frame runs: deactivation ends the routine at once.
    EXPECT_TRUE(destroyed);
    host->gameObject().SetActive(true);
    // Frame 6 is well past the three-frame wait, so a routine revived by the reactivation would
    // have set the second flag by now.
    RunUntilFrame(6);
    EXPECT_FALSE(continued);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, ARoutineDeactivatingItsOwnObjectEndsAtItsNextWait) {
    int steps = 0;
    host->StartRoutine([](Host& h, int& n) -> Routine {
        ++n;
        h.gameObject().SetActive(false);
        ++n;  // still runs: the routine is inside this resume
        // A coroutine frame must not be destroyed while it is executing, so the end has to wait
        // for this suspension. Both increments above count and the one below never runs, which
        // gives 2.
        co_await NextFrame{};
        ++n;
    }(*host, steps));
    RunUntilFrame(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutines) {
    bool destroyed = false;
    host->StartRoutine([](bool& d) -> Routine {
        Guard g{&d};
        while (true) co_await NextFrame{};
    }(destroyed));
    scene.Destroy(host->gameObject());
    // Destroy takes effect at the end of a frame, so one must run before the endless routine is
    // ended.
    scene.RunFrame();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene.routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    std::vector<std::int64_t> other;
    auto handle = host->StartRoutine(Record(scene, resumedAt, WaitFrames{2}));
    host->StartRoutine(Record(scene, other, WaitFrames{2}));
    // Both routines have the same owner and the same wait, so only the handle tells them apart.
    // Running to frame 3 leaves the stopped one time to show up if it were still alive.
    host->StopRoutine(handle);
    RunUntilFrame(3);
    EXPECT_TRUE(resumedAt.empty());
    EXPECT_EQ(other, std::vector<std::int64_t>{2});
}

}  // namespace
}  // namespace engine
