// How fast the autopilot plays level 1 headless: simulated seconds per wall second (the rate of the
// counter "simulated"), the figure --validate-levels reports in its summary. Each iteration is a fresh
// game from its start, as the validation runs one.
#include "engine/core/Scene.h"
#include "tools/autopilot/LevelRun.h"

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {

void BM_AutopilotLevel1(benchmark::State& state) {
    double simulated = 0.0;
    for (auto _ : state) {
        autopilot::HeadlessGame game;
        autopilot::LevelRunOptions run;
        run.level = 1;
        const autopilot::Result result = autopilot::DriveLevel(game.scene(), [&game] { game.RunFrame(); }, run);
        if (!result.completed) state.SkipWithError(("level 1 not finished: " + result.reason).c_str());
        simulated += game.scene().time().realtimeSinceStartup();
    }
    state.counters["simulated"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AutopilotLevel1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
