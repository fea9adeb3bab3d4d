// Desktop renderer figures, run under a display (xvfb-run with llvmpipe in CI):
//   xvfb-run -a -s "-screen 0 1920x1080x24" bench_render [--benchmark_filter=...]
// - DemoFrame: a whole frame of the demo scene at 1280x720, uncapped (events, scene, draw, present);
//   counters median_ms and p95_ms are per frame. Run with LP_NUM_THREADS=2 for the small-machine figure.
// - RendererCpu/500/{0,1}: the CPU side of drawing 500 mesh items (collect, sort, cull, instance, submit),
//   without presenting; the time is the main thread's CPU time (llvmpipe's vertex stage included),
//   not the wait for the raster threads.
// - StartupToFirstFrame: scene built, window opened and the first frame presented.
// - CollectAndOrder/500: the headless part alone (scene walk, culling and sorting), no GL.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderList.h"
#include "engine/io/AssetsDir.h"
#include "engine/platform/Desktop.h"
#include "game/demo/DemoScene.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

using SteadyTime = std::chrono::steady_clock;

// CPU seconds of the calling thread: the renderer's own work, without waiting for raster threads.
double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

engine::DesktopConfig Config() {
    engine::DesktopConfig c;
    c.window.width = 1280;
    c.window.height = 720;
    c.fps = 0;
    c.assetsDir = engine::FindAssetsDir();
    c.audio = false;
    return c;
}

std::unique_ptr<engine::Desktop> OpenOrSkip(benchmark::State& state, engine::Scene& scene) {
    auto opened = engine::Desktop::Open(scene, Config());
    if (auto* error = std::get_if<engine::WindowError>(&opened)) {
        state.SkipWithError(error->message.c_str());
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<engine::Desktop>>(opened));
}

// count items of the five shapes in a grid in front of a camera, lit by the sun.
void BuildGrid(engine::Scene& scene, int count, bool mixed = true) {
    for (int i = 0; i < count; ++i) {
        auto& o = scene.CreateObject("Item");
        o.transform().SetPosition({static_cast<float>(i % 25) * 2.0f - 24.0f,
                                   static_cast<float>((i / 25) % 4) * 2.0f,
                                   10.0f + static_cast<float>(i / 100) * 3.0f});
        const auto shape = mixed ? static_cast<engine::MeshShape>(i % 4) : engine::MeshShape::Box;
        o.AddComponent<engine::MeshRenderer>(
            shape, glm::vec3(1.2f), glm::vec4(0.2f + 0.1f * static_cast<float>(i % 8), 0.5f, 0.7f, 1.0f));
    }
    auto& cam = scene.CreateObject("Camera");
    cam.transform().SetPosition({0.0f, 4.0f, -20.0f});
    cam.AddComponent<engine::Camera>();
    auto& sun = scene.CreateObject("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    sun.AddComponent<engine::Light>();
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
}

// The scene checkpoint-drive shows.
void BuildDemo(engine::Scene& scene) {
    demo::BuildDemoScene(scene);
}

void DemoFrame(benchmark::State& state) {
    engine::Scene scene(std::make_unique<engine::SteadyClock>());
    BuildDemo(scene);
    auto desktop = OpenOrSkip(state, scene);
    if (!desktop) return;
    for (int i = 0; i < 30; ++i) desktop->RunFrame();  // warm-up: shaders, atlases, textures
    std::vector<double> frames;
    for (auto _ : state) {
        desktop->RunFrame();
        frames.push_back(desktop->frameTimes().total);
    }
    state.counters["median_ms"] = Percentile(frames, 0.5);
    state.counters["p95_ms"] = Percentile(frames, 0.95);
    const char* threads = std::getenv("LP_NUM_THREADS");
    state.SetLabel(threads ? std::string("LP_NUM_THREADS=") + threads : "default llvmpipe threads");
}
BENCHMARK(DemoFrame)->Unit(benchmark::kMillisecond)->Iterations(300);

void RendererCpu(benchmark::State& state) {
    engine::Scene scene;
    BuildGrid(scene, static_cast<int>(state.range(0)), state.range(1) != 0);
    scene.Start();
    auto desktop = OpenOrSkip(state, scene);
    if (!desktop) return;
    for (int i = 0; i < 10; ++i) desktop->RunFrame();
    std::vector<double> samples;
    for (auto _ : state) {
        const double t0 = ThreadCpuSeconds();
        desktop->Render();
        const double seconds = ThreadCpuSeconds() - t0;
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
        desktop->window().Swap();  // present outside the measurement, so frames do not pile up
    }
    state.counters["median_ms"] = Percentile(samples, 0.5);
}
// Args: items, mixed shapes (1) or boxes only (0). Mixed shapes are ~65k vertices, whose vertex stage
// llvmpipe runs on the submitting thread; boxes isolate the renderer's own per-item cost.
BENCHMARK(RendererCpu)
    ->Args({500, 0})
    ->Args({500, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void StartupToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        engine::Scene scene(std::make_unique<engine::SteadyClock>());
        BuildDemo(scene);
        auto desktop = OpenOrSkip(state, scene);
        if (!desktop) return;
        desktop->RunFrame();
        state.PauseTiming();
        desktop.reset();
        scene.Shutdown();
        state.ResumeTiming();
    }
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void CollectAndOrder(benchmark::State& state) {
    engine::Scene scene;
    BuildGrid(scene, static_cast<int>(state.range(0)));
    scene.Start();
    const engine::Camera* camera = scene.FindObjectOfType<engine::Camera>();
    engine::RenderList list;
    std::vector<std::uint32_t> opaque, translucent;
    for (auto _ : state) {
        list.Collect(scene);
        list.Order(*camera, 16.0f / 9.0f, opaque, translucent);
        benchmark::DoNotOptimize(opaque.data());
    }
    state.counters["drawn"] = static_cast<double>(opaque.size());
}
BENCHMARK(CollectAndOrder)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
