// Cost of physics: one car driving laps on the demo course (a triangle-mesh ground among 200 static
// crates and 10 triggers) and on level 1 (the Hills map with its grid ground, fences, buildings, rocks and
// trees, and the level's gates and coins). Each of our PhysicsWorld steps sits next to the same world
// stepped by a bare Bullet program (bench/anchors/RawBulletWorld) in the same run: the ratio of the two
// is our wrapper's cost. median_us is the median single step. BM_HeadlessFrame times whole headless
// frames on the demo course and reports physics steps per second of real time.
#include "CourseDrive.h"
#include "RawCourseDrive.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Times drive.Step() one by one after 100 settling steps; the median goes in median_us.
template <typename Drive>
void TimeSteps(benchmark::State& state, Drive& drive) {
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
}

void PhysicsStep(benchmark::State& state, bench::Course course) {
    bench::CourseDrive drive(course);
    TimeSteps(state, drive);
    state.counters["bodies"] = static_cast<double>(drive.world->bodyCount());
}

void RawBulletStep(benchmark::State& state, bench::Course course) {
    bench::RawCourseDrive drive(course);
    TimeSteps(state, drive);
    state.counters["bodies"] = static_cast<double>(drive.raw->objectCount());
}

void BM_PhysicsStep_Demo(benchmark::State& state) {
    PhysicsStep(state, bench::Course::Demo);
}
void BM_RawBulletStep_Demo(benchmark::State& state) {
    RawBulletStep(state, bench::Course::Demo);
}
void BM_PhysicsStep_Level1(benchmark::State& state) {
    PhysicsStep(state, bench::Course::Level1);
}
void BM_RawBulletStep_Level1(benchmark::State& state) {
    RawBulletStep(state, bench::Course::Level1);
}
BENCHMARK(BM_PhysicsStep_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep_Demo)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsStep_Level1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBulletStep_Level1)->Unit(benchmark::kMicrosecond);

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
