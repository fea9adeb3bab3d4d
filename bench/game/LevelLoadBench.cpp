// What the loading routine does between its fixed waits: the level template (assets/Levels/Level-1 with
// its checkpoints, coins and finish) and a map of 200 objects (a crate or a tree each, with colliders
// that join the physics world), through the level manager's own template paths. The loading screen
// covers it, but a frame that long is still felt: it should stay under 20 ms.
#include "engine/core/Scene.h"
#include "engine/io/AssetsDir.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/gameplay/LevelManager.h"
#include "game/scene/GameInstall.h"
#include "tests/engine/io/TempDir.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

namespace fs = std::filesystem;

// A map of the game's own parts: a ground and 199 crates and trees in rows either side of the road.
std::string MapText() {
    std::string children =
        R"({"name": "Ground", "transform": {"position": [0, -0.5, 200]},
            "components": {"BoxCollider": {"size": [900, 1, 900]},
                           "MeshRenderer": {"size": [900, 1, 900], "color": [0.42, 0.62, 0.32, 1]}}})";
    for (int i = 1; i < 200; ++i) {
        const float x = static_cast<float>((i % 2 ? -1 : 1) * (12 + (i % 7) * 6));
        const float z = static_cast<float>(i / 2 * 4);
        children +=
            fmt::format(R"(, {{"template": "Maps/Parts/{}", "transform": {{"position": [{}, 0, {}]}}}})",
                        i % 3 ? "Tree" : "Crate", x, z);
    }
    return R"({"name": "Hills", "children": [)" + children + "]}";
}

class LevelLoad : public benchmark::Fixture {
  public:
    // Google Benchmark may set a fixture up more than once; the files and the scene are made once.
    void SetUp(benchmark::State&) override {
        if (loader) return;
        const fs::path assets = engine::FindAssetsDir();
        for (const char* folder : {"Levels", "Maps/Parts"}) {
            fs::create_directories(dir.Path() / folder);
            fs::copy(assets / folder, dir.Path() / folder, fs::copy_options::recursive);
        }
        // The levels name sprites and sounds, which must be there as in the game: copies, since scene
        // data refuses a file reached through a link out of its assets folder.
        for (const char* media : {"sprites", "sounds"})
            fs::copy(assets / media, dir.Path() / media, fs::copy_options::recursive);
        std::ofstream(dir.Path() / "Maps" / "Hills.json") << MapText();
        loader = std::make_unique<engine::TemplateLoader>(dir.Path());
        scene.AddSystem<engine::PhysicsWorld>();
        scene.Start();
    }

    // Builds what the routine builds and puts it away again outside the timing.
    void Load(benchmark::State& state, bool withMap) {
        std::size_t objects = 0;
        for (auto _ : state) {
            const auto level = loader->Instantiate(scene, game::LevelManager::LevelPath(1));
            std::vector<engine::GameObject*> map;
            if (withMap) map = loader->Instantiate(scene, game::LevelManager::MapPath("Hills"));
            state.PauseTiming();
            objects = scene.ObjectCount();  // the level's and the map's, all that is in the scene
            for (engine::GameObject* top : level) scene.Destroy(*top);
            for (engine::GameObject* top : map) scene.Destroy(*top);
            scene.RunFrame();
            state.ResumeTiming();
        }
        state.counters["objects"] = static_cast<double>(objects);
    }

    engine::testing::TempDir dir;
    std::unique_ptr<engine::TemplateLoader> loader;
    engine::Scene scene;
};

BENCHMARK_DEFINE_F(LevelLoad, LevelAndMap)(benchmark::State& state) {
    Load(state, true);
}
BENCHMARK_REGISTER_F(LevelLoad, LevelAndMap)->Unit(benchmark::kMillisecond);

// The next level on the same map: the map stays, only the level is built.
BENCHMARK_DEFINE_F(LevelLoad, LevelOnTheLoadedMap)(benchmark::State& state) {
    Load(state, false);
}
BENCHMARK_REGISTER_F(LevelLoad, LevelOnTheLoadedMap)->Unit(benchmark::kMillisecond);

}  // namespace
