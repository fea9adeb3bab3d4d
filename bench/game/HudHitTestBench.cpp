// The hit test a tap on the HUD costs while level 1 is played: the shipped game scene, every screen of
// the canvas loaded (most of them inactive) and the ad layer above it. A press on the gas pedal, on the
// wheel and on the pause button, and a tap on bare road, which finds nothing after walking every element.
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using game::testing::GameScene;

struct Target {
    const char* name;
    const char* path;  // below Canvas/Screens/In Game; empty for bare road in the screen's middle
};
constexpr std::array<Target, 4> kTargets{{{"Gas", "Controls/Pedals/Gas"},
                                          {"Wheel", "Controls/Steering Wheel/Wheel"},
                                          {"Pause", "Pause"},
                                          {"BareRoad", ""}}};

class HudHitTest : public benchmark::Fixture {
  public:
    void SetUp(benchmark::State&) override {
        game = std::make_unique<GameScene>();
        game->Play(1);
    }
    // Not kept for the next run: a game scene left to the program's exit outlives the log it writes to.
    void TearDown(benchmark::State&) override { game.reset(); }
    std::unique_ptr<GameScene> game;
};

BENCHMARK_DEFINE_F(HudHitTest, Tap)(benchmark::State& state) {
    const Target& target = kTargets[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(target.name);
    engine::GameObject* object = nullptr;
    engine::GameObject* screen = game->scene.FindByPath("Canvas/Screens/In Game");
    glm::vec2 point = screen->GetComponent<engine::RectTransform>()->ScreenRect().center();
    if (*target.path) {
        object = game->scene.FindByPath(std::string("Canvas/Screens/In Game/") + target.path);
        if (!object || !object->activeInHierarchy()) {
            state.SkipWithError((std::string("no active HUD control at ") + target.path).c_str());
            return;
        }
        point = object->GetComponent<engine::RectTransform>()->ScreenRect().center();
    }
    const auto* events = game->scene.GetSystem<engine::EventSystem>();
    const engine::GameObject* hit = nullptr;
    for (auto _ : state) {
        hit = events->Raycast(game->scene, point);
        benchmark::DoNotOptimize(hit);
    }
    // A figure for the wrong element would be no figure: the press must land on the control itself.
    // Bare road must reach no control: the tap falls through to the world.
    const engine::GameObject* wanted = object ? object : screen;
    bool under = false;
    for (const engine::GameObject* o = hit; o && !under; o = o->parent()) under = o == wanted;
    if (object ? !under : hit && under && hit != screen)
        state.SkipWithError(
            (std::string("the tap on ") + target.name + " lands on " + (hit ? hit->path() : "nothing")).c_str());
}
BENCHMARK_REGISTER_F(HudHitTest, Tap)->DenseRange(0, static_cast<int>(kTargets.size()) - 1);

}  // namespace
