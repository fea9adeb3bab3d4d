// Game logic of a running level, per frame: the shipped game scene (every manager, screen and the HUD)
// with level 1 being played and the car driven. The budget is 100 µs per frame for the game's own work,
// physics and drawing excluded. Method: the frame is timed with the time scale at 0, which leaves out
// the fixed steps (physics and every FixedUpdate) but runs everything else of the frame (Update,
// LateUpdate, routines, and the engine's input, pointer, tween, layout and SDK-clock systems, so it is an
// upper bound); the FixedUpdate of every component is timed on its own inside a fixed step, without the
// physics world's step. Game logic per frame = WithoutFixedSteps + FixedUpdates × 50/60 at 60 fps. Full
// is the whole headless frame with physics, for scale.
#include "engine/core/Component.h"
#include "engine/physics/VehicleController.h"
#include "tests/game/GameFixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using game::testing::GameScene;

class LevelFrame : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State&) override {
        game = std::make_unique<GameScene>();
        game->Play(1);
        if (auto* car = game->roster->currentVehicleController.Get()) car->throttleInput = 1.0f;
        game->Seconds(1.0);  // under way
    }
    void TearDown(benchmark::State&) override { game.reset(); }
    std::unique_ptr<GameScene> game;
};

BENCHMARK_F(LevelFrame, WithoutFixedSteps)(benchmark::State& state) {
    game->scene.time().SetTimeScale(0.0f);
    for (auto _ : state) game->scene.RunFrame();
    if (!game->levels->isLevelInProgress) state.SkipWithError("the level is not being played");
}

BENCHMARK_F(LevelFrame, FixedUpdates)(benchmark::State& state) {
    std::vector<engine::Component*> running;
    for (engine::GameObject* root : game->scene.Roots()) {
        for (engine::Component* c : root->GetComponentsInChildren<engine::Component>()) {
            if (c->isActiveAndEnabled()) running.push_back(c);
        }
    }
    engine::Time& time = game->scene.time();
    for (auto _ : state) {
        time.BeginFixedStep();
        for (engine::Component* c : running) c->FixedUpdate();
        time.EndFixedStep();
    }
    state.counters["components"] = static_cast<double>(running.size());
}

BENCHMARK_F(LevelFrame, Full)(benchmark::State& state) {
    for (auto _ : state) game->scene.RunFrame();
}

}  // namespace

