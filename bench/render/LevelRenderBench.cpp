// Level 1 of the shipped game drawn at 1280x720, under a display (xvfb-run with llvmpipe in CI; run with
// LP_NUM_THREADS=2 for the small-machine figure):
// - RenderFrame_Level1/{1,0}: our renderers' frame of level 1 under way, with the HUD and the ad layer
//   (1) or with the canvases hidden (0): draw and present, wall time per frame; cpu_ms is the main
//   thread's CPU time of the draw alone (collect, sort, instance, submit, llvmpipe's vertex stage), the
//   figure with a budget of 3 ms for the level and HUD.
// - BareGlFrame_Level1: the same camera's draw list (meshes, vertex counts, matrices, colours, states)
//   drawn by bench/anchors/GlFrame, a bare SDL2 + GL frame in a window of its own: the floor the
//   renderer stands on. Read RenderFrame_Level1/0 against it: their ratio is the renderer's overhead.
#include "bench/anchors/GlFrame.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/RenderList.h"
#include "engine/io/AssetsDir.h"
#include "engine/physics/VehicleController.h"
#include "engine/platform/Desktop.h"
#include "engine/render/SceneRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/ui/Canvas.h"
#include "game/core/GameManager.h"
#include "game/gameplay/LevelManager.h"
#include "game/scene/GameInstall.h"
#include "game/vehicles/VehicleManager.h"
#include "tests/engine/io/TempDir.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <map>
#include <tuple>

namespace {

constexpr int kWidth = 1280, kHeight = 720;

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The shipped game (assets/Scenes/Game with its levels and maps, headless on the virtual clock) with
// level 1 being played and the car under way.
struct ShippedGame {
    engine::testing::TempDir dir;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Scene* scene = nullptr;
    game::LevelManager* levels = nullptr;
    engine::Camera* camera = nullptr;

    ShippedGame() {
        engine::RuntimeConfig config;
        config.headless = true;
        config.dataDir = dir.Path();
        config.settingOverrides = {"analytics.dependencyDelay=0", "ads.reachable=false", "net.reachable=false"};
        runtime = engine::CreateRuntime(config);
        scene = runtime->scene.get();
        game::Install(*scene, *runtime->settings);
        scene->services().Get<engine::TemplateLoader>()->Instantiate(*scene, "Scenes/Game");
        scene->Start();
        levels = game::LevelManager::Instance.Get();
        game::GameManager* session = game::GameManager::Instance.Get();
        if (!levels || !session) return;
        camera = session->inGameCamera.Get();
        levels->SetLevel(1, false);
        for (int i = 0; i < 1000 && !levels->isLevelInProgress; ++i) scene->RunFrame();
        const game::VehicleManager* roster = game::VehicleManager::Instance.Get();
        if (auto* car = roster ? roster->currentVehicleController.Get() : nullptr) car->throttleInput = 1.0f;
        for (int i = 0; i < 60; ++i) scene->RunFrame();
    }
    ~ShippedGame() {
        if (scene) scene->Shutdown();
        runtime.reset();
        engine::Log::ClearSinks();
    }
    bool playing() const { return levels && camera && levels->isLevelInProgress; }
};

void RenderFrame_Level1(benchmark::State& state) {
    ShippedGame game;
    if (!game.playing()) return state.SkipWithError("level 1 is not being played");
    if (state.range(0) == 0) {
        for (engine::GameObject* root : game.scene->Roots()) {
            for (engine::Canvas* canvas : root->GetComponentsInChildren<engine::Canvas>()) canvas->SetEnabled(false);
        }
    }
    engine::DesktopConfig config;
    config.window.width = kWidth;
    config.window.height = kHeight;
    config.fps = 0;
    config.assetsDir = engine::FindAssetsDir();
    config.audio = false;
    config.openUrls = false;
    auto opened = engine::Desktop::Open(*game.scene, config);
    if (auto* error = std::get_if<engine::WindowError>(&opened)) return state.SkipWithError(error->message.c_str());
    auto& desktop = *std::get<std::unique_ptr<engine::Desktop>>(opened);
    for (int i = 0; i < 10; ++i) {
        desktop.Render();
        desktop.window().Swap();
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        desktop.Render();
        cpu += ThreadCpuMs() - t0;
        desktop.window().Swap();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}
BENCHMARK(RenderFrame_Level1)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(200);

// The in-game camera's draw list as plain data, meshes shared as the renderer shares them.
anchors::GlDrawList DrawList(const ShippedGame& game) {
    anchors::GlDrawList out;
    const engine::Camera* camera = game.camera;
    engine::RenderList list;
    list.Collect(*game.scene);
    std::vector<std::uint32_t> opaque, translucent;
    const float ratio = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    list.Order(*camera, ratio, opaque, translucent);
    out.collected = list.items().size();
    std::map<std::tuple<int, const void*, bool>, std::size_t> meshes;
    const auto meshFor = [&](const engine::RenderItem& item) {
        const bool own = item.shape == engine::MeshShape::TriangleMesh && !item.sprite;
        const auto key = std::make_tuple(static_cast<int>(item.shape),
                                         own ? static_cast<const void*>(item.meshRenderer->mesh().get()) : nullptr,
                                         item.sprite);
        auto [it, added] = meshes.try_emplace(key, out.meshes.size());
        if (added) {
            engine::Mesh mesh = own ? *item.meshRenderer->mesh()
                                    : item.sprite ? engine::SceneRenderer::SpriteQuad()
                                                  : engine::BuildUnitShape(item.shape);
            anchors::GlMeshData data;
            for (const engine::MeshVertex& v : mesh.vertices)
                data.vertices.insert(data.vertices.end(), {v.position.x, v.position.y, v.position.z, v.normal.x,
                                                           v.normal.y, v.normal.z});
            data.indices = mesh.indices;
            out.meshes.push_back(std::move(data));
        }
        return it->second;
    };
    for (const auto* order : {&opaque, &translucent}) {
        for (std::uint32_t i : *order) {
            const engine::RenderItem& item = list.items()[i];
            out.draws.push_back({meshFor(item), item.model, item.color, item.translucent, item.doubleSided});
        }
    }
    out.viewProj = camera->ProjectionMatrix(ratio) * camera->ViewMatrix();
    out.eye = camera->transform().position();
    out.forward = camera->transform().forward();
    out.clearColor = camera->backgroundColor;
    out.fogDensity = camera->fogDensity;
    return out;
}

void BareGlFrame_Level1(benchmark::State& state) {
    ShippedGame game;
    if (!game.playing()) return state.SkipWithError("level 1 is not being played");
    const anchors::GlDrawList list = DrawList(game);
    std::string error;
    auto frame = anchors::GlFrame::Open(kWidth, kHeight, list, error);
    if (!frame) return state.SkipWithError(error.c_str());
    for (int i = 0; i < 10; ++i) {
        frame->Draw();
        frame->Present();
    }
    double cpu = 0.0;
    for (auto _ : state) {
        const double t0 = ThreadCpuMs();
        frame->Draw();
        cpu += ThreadCpuMs() - t0;
        frame->Present();
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = static_cast<double>(list.draws.size());
    state.counters["indices"] = static_cast<double>(list.vertexCount());
    state.counters["collected"] = static_cast<double>(list.collected);
}
BENCHMARK(BareGlFrame_Level1)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
