// The course in the shipped scene with the real vehicle: the checkpoint chain, coins against hidden
// items, only "Player" colliders counting, and the finish zone's colours, message and standing time.

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/CheckPoint.h"
#include "game/gameplay/CollectableItem.h"
#include "game/gameplay/HiddenCollectablesAddition.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "engine/graphics/SpriteRenderer.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace game::testing {
namespace {

// Where the test levels put the vehicle (level 1's start).
const glm::vec3 kStart{10.0f, 0.5f, 0.0f};

// The object is made under the level's root, which is what lets Find() reach it by a path below
// "Level 1". The size is the full extent, so a gate 6 m wide reaches 3 m either side of its
// centre. Callers add their own component to the returned object, even when it is already
// inactive.
engine::GameObject& Trigger(engine::GameObject& root, const std::string& name, glm::vec3 at,
                            glm::vec3 size, bool active = true) {
    engine::GameObject& object = root.scene().CreateObject(name, &root);
    object.transform().SetPosition(at);
    object.AddComponent<engine::BoxCollider>(size).SetTrigger(true);
    object.SetActive(active);
    return object;
}

// Level 1 with a course: gate 1 around the start (active), gate 2 and 3 far off and inactive, a coin and
// a gem around the start, the gem counted by a hidden-collectables task, and a finish zone far off.
GameSceneOptions Course() {
    GameSceneOptions options;
    // This runs with the level's root object, which must already carry its LevelHandler, since the
    // handler is used without a check.
    options.levels[1].tasks = [](engine::GameObject& root) {
        auto& handler = *root.GetComponent<LevelHandler>();
        CheckPoint* gates[3] = {};
        for (int i = 0; i < 3; ++i) {
            // Gate 2 lands at x = 130 and gate 3 at x = 160, well away from the vehicle at x = 10,
            // so neither can be passed by accident.
            const glm::vec3 at = i == 0 ? kStart : glm::vec3(100.0f + 30.0f * i, 1.0f, 0.0f);
            gates[i] = &Trigger(root, "Gate " + std::to_string(i + 1), at, {6, 4, 6}, i == 0)
                            .AddComponent<CheckPoint>();
        }
        // The links wait until the loop is done because each needs a gate made after it. Gate 3 is
        // given no next gate, which marks the end of the chain, and the handler is told of it
        // because the finish zone accepts the car only once that gate is checked.
        gates[0]->nextCheckPoint = gates[1];
        gates[1]->nextCheckPoint = gates[2];
        handler.lastCheckPoint = gates[2];
        Trigger(root, "Coin", kStart, {2, 2, 2}).AddComponent<CollectableItem>().type =
            CollectableItem::CollectableType::Coin;
        auto& gem = Trigger(root, "Gem", kStart, {2, 2, 2}).AddComponent<CollectableItem>();
        gem.type = CollectableItem::CollectableType::Hidden;
        root.AddComponent<HiddenCollectablesAddition>().hiddenCollectables = {&gem};
        // The zone spans x = -110 to -90, so the car at the start is outside it until a test moves
        // the zone.
        engine::GameObject& finish = Trigger(root, "Finish", {-100.0f, 1.0f, 0.0f}, {20, 4, 20});
        finish.AddComponent<LevelFinishPosition>();
        engine::GameObject& pad = root.scene().CreateObject("Pad", &finish);
        pad.AddComponent<engine::SpriteRenderer>();
    };
    return options;
}

// The result is null both when the object is missing and when it lacks the component, and most
// callers use it unchecked. Inactive objects are found too, which the gates rely on.
template <class T>
T* Find(GameScene& game, const std::string& path) {
    engine::GameObject* object = game.scene.FindByPath("Level 1/" + path);
    return object ? object->GetComponent<T>() : nullptr;
}

TEST(CourseTriggers, APassedGateRevealsTheNextAndTheLastJustGoesAway) {
    GameScene game(Course());
    game.Play(1);
    // No driving is needed: the vehicle already stands inside gate 1, the coin and the gem, so a
    // few frames are enough for the physics to report the contacts.
    game.Frames(3);
    auto* first = Find<CheckPoint>(game, "Gate 1");
    auto* second = Find<CheckPoint>(game, "Gate 2");
    auto* last = Find<CheckPoint>(game, "Gate 3");
    EXPECT_TRUE(first->checkPointChecked);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(last->gameObject().activeSelf());

    last->gameObject().SetActive(true);
    // The enter call is made by hand instead of driving 150 m to the gate. With no next gate to
    // reveal, passing it must still mark it and hide it.
    last->OnTriggerEnter(*game.roster->currentVehicleController->GetComponent<engine::Collider>());
    EXPECT_TRUE(last->checkPointChecked);
    EXPECT_FALSE(last->gameObject().activeSelf());
}

TEST(CourseTriggers, ACoinScoresAndAHiddenItemCountsForItsTaskBothWithTheMessage) {
    GameScene game(Course());
    game.Play(1);
    game.Frames(3);
    EXPECT_TRUE(Find<CollectableItem>(game, "Coin")->isCollected);
    EXPECT_TRUE(Find<CollectableItem>(game, "Gem")->isCollected);
    EXPECT_EQ(game.levels->currentScore, 250) << "only the coin scores";
    auto* task = game.levels->currentLevelHandler->gameObject().GetComponent<HiddenCollectablesAddition>();
    EXPECT_TRUE(task->IsCompleted());
    EXPECT_TRUE(game.strip->visible());
    EXPECT_EQ(game.strip->text(), "Gem Collected!");
    game.Seconds(2.1);
    EXPECT_FALSE(game.strip->visible()) << "it hides after two seconds";
}

TEST(CourseTriggers, AnUntaggedColliderSetsOffNothing) {
    GameScene game(Course());
    game.Play(1);
    // The car is parked out of the way; an untagged box falls through every trigger at the start.
    game.roster->SetVehiclePosition({0.0f, 0.5f, 60.0f}, glm::quat(1, 0, 0, 0));
    engine::GameObject& box = game.scene.CreateObject("Box");
    // The box starts 3 m up with its underside at y = 3.0, above gate 1's top at 2.5, so it really
    // enters each trigger on its way down instead of starting inside.
    box.transform().SetPosition(kStart + glm::vec3(0, 3, 0));
    box.AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
    box.AddComponent<engine::Rigidbody>(50.0f);
    game.Seconds(2.0);
    EXPECT_FALSE(Find<CheckPoint>(game, "Gate 1")->checkPointChecked);
    EXPECT_TRUE(Find<CheckPoint>(game, "Gate 1")->gameObject().activeSelf());
    EXPECT_FALSE(Find<CollectableItem>(game, "Coin")->isCollected);
    EXPECT_EQ(game.levels->currentScore, 0);
    EXPECT_FALSE(game.strip->visible());
}

// The finish zone's steps, driven one physics step at a time with the real vehicle's collider and speed.
class FinishZone : public ::testing::Test {
  protected:
    // The game member is built by its initializer before this body runs, so the level can be
    // played here. The pointers are borrowed from that game and last only as long as its level.
    FinishZone() {
        game.Play(1);
        game.Seconds(2.5);  // the car settles and the pick-up message at the start goes
        zone = Find<LevelFinishPosition>(game, "Finish");
        car = game.roster->currentVehicleController.Get();
        collider = car->GetComponent<engine::Collider>();
        pad = Find<engine::SpriteRenderer>(game, "Finish/Pad");
    }
    // Moves the zone so the car is dx metres across from its centre.
    void CarAt(float dx) {
        // The zone moves, not the car, so the car's settled state and its speed stay as they were.
        const glm::vec3 p = car->transform().position();
        zone->transform().SetPosition({p.x - dx, 1.0f, p.z});
    }
    void Stay(int steps) {
        // Each call stands for one physics step of 0.02 s and no frame runs in between, so the
        // number of calls alone sets the time: 25 calls are 0.5 s.
        for (int i = 0; i < steps; ++i) zone->OnTriggerStay(*collider);
    }
    // Only the last gate's flag is set, which is all the zone asks for; the gates before it remain
    // unchecked.
    void PassTheRoute() { Find<CheckPoint>(game, "Gate 3")->checkPointChecked = true; }

    GameScene game{Course()};
    LevelFinishPosition* zone = nullptr;
    engine::VehicleController* car = nullptr;
    engine::Collider* collider = nullptr;
    engine::SpriteRenderer* pad = nullptr;
};

TEST_F(FinishZone, IdleItIsYellowAndItsAcceptedAreaIsTheMiddleHalf) {
    EXPECT_EQ(pad->color(), glm::vec4(1.0f, 230 / 255.0f, 0.0f, 1.0f));
    // The zone is 20 m wide, 10 m from centre to edge, and half of that is accepted: 5 m.
    EXPECT_FLOAT_EQ(zone->accuracyRadiusX(), 5.0f);
    EXPECT_FLOAT_EQ(zone->accuracyRadiusZ(), 5.0f);
}

TEST_F(FinishZone, BeforeTheLastGateItIsOrangeWithAMessageThatStaysUntilTheCarLeaves) {
    CarAt(0.0f);
    Stay(1);
    EXPECT_EQ(pad->color(), zone->onEnterColor());
    EXPECT_EQ(game.strip->text(), "You have to drive through all checkpoints.");
    // Well past the two seconds after which a pick-up message hides, so a message with a time
    // limit would be gone by now.
    game.Seconds(5.0);
    Stay(50);
    EXPECT_TRUE(game.strip->visible()) << "no auto-hide";
    EXPECT_FLOAT_EQ(zone->standingTime(), 0.0f);
    EXPECT_TRUE(game.levels->isLevelInProgress);
    zone->OnTriggerExit(*collider);
    EXPECT_FALSE(game.strip->visible());
    EXPECT_EQ(pad->color(), zone->defaultColor());
}

TEST_F(FinishZone, OutsideTheMiddleHalfItIsOrangeWithoutAMessage) {
    PassTheRoute();
    // 5.5 m is inside the zone's 10 m reach but just past the accepted 5 m.
    CarAt(5.5f);
    Stay(50);
    EXPECT_EQ(pad->color(), zone->onEnterColor());
    EXPECT_FALSE(game.strip->visible());
    EXPECT_FLOAT_EQ(zone->standingTime(), 0.0f);
}

TEST_F(FinishZone, DrivingThroughTheMiddleIsGreenButCountsNoTime) {
    PassTheRoute();
    car->rigidbody()->SetVelocity(car->transform().forward() * 3.0f);
    // The frame lets the new velocity show in ForwardSpeed(). It runs before CarAt() brings the
    // zone over, so only the calls in Stay() can count.
    game.Frames(1);
    ASSERT_GT(car->ForwardSpeed(), 0.01f);
    CarAt(0.0f);
    // 50 steps are a full second, more than enough to complete the level if the car were standing.
    Stay(50);
    EXPECT_EQ(pad->color(), zone->onInPositionColor());
    EXPECT_FLOAT_EQ(zone->standingTime(), 0.0f);
    EXPECT_TRUE(game.levels->isLevelInProgress);
}

TEST_F(FinishZone, StandingTimesAddUpAndCompleteTheLevelOnce) {
    PassTheRoute();
    CarAt(1.0f);
    Stay(25);  // 0.5 s
    zone->OnTriggerExit(*collider);
    EXPECT_TRUE(game.levels->isLevelInProgress);
    // Leaving the zone did not clear the half second: 25 + 12 = 37 steps make 0.74 s, just short.
    // The next step brings 38 × 0.02 = 0.76 s, the first total past the limit.
    Stay(12);
    EXPECT_TRUE(game.levels->isLevelInProgress) << "0.74 s";
    Stay(1);
    EXPECT_FALSE(game.levels->isLevelInProgress) << "0.75 s: complete";
    EXPECT_EQ(game.Current(), "levelCompletedScreen");
    EXPECT_EQ(game.levels->currentSessionLevelCompleted, 1);
    // Two more seconds of standing would complete the level again if the zone did not remember
    // that it has been triggered.
    Stay(100);
    EXPECT_EQ(game.levels->currentSessionLevelCompleted, 1) << "once per attempt";
    EXPECT_TRUE(zone->triggered());
}

}  // namespace
}  // namespace game::testing
