// Cost of the frame loop itself: a scene of 1,000 objects with 3 components each whose callbacks are empty.
// The "per_object" counter is the loop's overhead for one such object in a frame.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

class Empty : public engine::Component {
  public:
    void Update() override {}
    void LateUpdate() override {}
    void FixedUpdate() override {}
};

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < 1000; ++i) {
        auto& o = scene.CreateObject("object " + std::to_string(i));
        o.AddComponent<Empty>();
        o.AddComponent<Empty>();
        o.AddComponent<Empty>();
    }
    scene.Start();
    for (auto _ : state) scene.RunFrame();
    state.counters["per_object"] =
        benchmark::Counter(1000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel("a 1/60 s frame: five fixed steps every six frames");
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

}  // namespace
