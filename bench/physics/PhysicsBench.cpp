// Cost of physics on the demo course: one car on a triangle-mesh ground among 200 static crates and 10
// triggers. BM_PhysicsStep times PhysicsWorld steps alone (median_us is the median single step);
// BM_HeadlessFrame times whole headless frames and reports physics steps per second of real time.
#include "CourseDrive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

void BM_PhysicsStep(benchmark::State& state) {
    bench::CourseDrive drive;
    for (int i = 0; i < 100; ++i) drive.Step();  // settled, caches warm
    std::vector<double> samples;
    samples.reserve(1 << 16);
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        drive.Step();
        const auto end = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity())
            samples.push_back(std::chrono::duration<double, std::micro>(end - begin).count());
    }
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    state.counters["median_us"] = samples.empty() ? 0.0 : samples[samples.size() / 2];
    state.counters["bodies"] = static_cast<double>(drive.world->bodyCount());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

void BM_HeadlessFrame(benchmark::State& state) {
    bench::CourseDrive drive;
    drive.car->throttleInput = 0.3f;
    drive.car->steerInput = 0.4f;  // circles near the start, so the run never ends in the wall
    const std::int64_t startSteps = drive.world->stepCount();
    for (auto _ : state) drive.scene.RunFrame();
    state.SetItemsProcessed(drive.world->stepCount() - startSteps);
    state.counters["steps_per_s"] = benchmark::Counter(
        static_cast<double>(drive.world->stepCount() - startSteps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
