// Cost of resuming a routine that waits one frame at a time.
#include "engine/core/Component.h"
#include "engine/core/Scene.h"

#include <benchmark/benchmark.h>

namespace {

// Adds nothing to Component; the benchmark only needs an object to start its routines on.
class Host : public engine::Component {};

// The counter is held by reference, so it must outlive every resume of the routine.
engine::Routine Loop(std::int64_t& count) {
    while (true) {
        co_await engine::NextFrame{};
        ++count;
    }
}

void BM_ResumeWaitingRoutines(benchmark::State& state) {
    engine::Scene scene;
    auto& host = scene.CreateObject("host").AddComponent<Host>();
    scene.Start();
    const int n = static_cast<int>(state.range(0));
    std::int64_t count = 0;
    for (int i = 0; i < n; ++i) host.StartRoutine(Loop(count));
    for (auto _ : state) {
        // Calls only the clock step and the routine resume, not RunFrame, so the other phases of a
        // frame stay out of the measurement.
        scene.time().BeginFrame(scene.time().realtimeSinceStartup() + 1.0 / 60);
        scene.routines().ResumeFrame();
    }
    // Counts passes beyond the wait, so the reported rate is resumes per second and not iterations
    // per second.
    state.SetItemsProcessed(count);
}
BENCHMARK(BM_ResumeWaitingRoutines)->Arg(1000);

}  // namespace
