// Instantiating scene-data templates: a level's map must be built inside the loading screen's fixed
// pauses, so 1,000 objects with 3 components each should take well under 10 ms.
#include "engine/core/Scene.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/scenedata/TemplateLoader.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace {

enum class Surface { Asphalt, Gravel, Grass };
CD_ENUM(Surface, Asphalt, Gravel, Grass)

// Stand-ins of the size of a collider, a renderer and a marker: a few vectors, numbers, strings, enums.
class Shape : public engine::Component {
  public:
    glm::vec3 size{1.0f};
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    CD_FIELDS(Shape, size, center, isTrigger)
};
class Look : public engine::Component {
  public:
    glm::vec4 color{1.0f};
    std::string mesh = "box";
    float smoothness = 0.5f;
    CD_FIELDS(Look, color, mesh, smoothness)
};
class Marker : public engine::Component {
  public:
    int id = 0;
    Surface surface = Surface::Asphalt;
    engine::Weak<engine::GameObject> next;
    CD_FIELDS(Marker, id, surface, next)
};

CD_REGISTER_COMPONENT(Shape);
CD_REGISTER_COMPONENT(Look);
CD_REGISTER_COMPONENT(Marker);

// A map of `count` objects under one root, each with the three components, the markers chained by path.
std::string MapText(int count) {
    std::string children;
    for (int i = 0; i < count; ++i) {
        children += fmt::format(
            R"({}{{"name": "Crate {}", "transform": {{"position": [{}, 0.5, {}], "rotation": [0, {}, 0]}},
              "components": {{"Shape": {{"size": [1.5, 1.5, 1.5], "center": [0, 0.75, 0]}},
                             "Look": {{"color": [0.8, 0.6, 0.2, 1], "mesh": "crate", "smoothness": 0.2}},
                             "Marker": {{"id": {}, "surface": "Gravel", "next": "Crate {}"}}}}}})",
            i ? "," : "", i, i % 40 * 5, i / 40 * 5, i * 53 % 90, i, (i + 1) % count);
    }
    return R"({"name": "Map", "children": [)" + children + "]}";
}

class TemplateFixture : public benchmark::Fixture {
  public:
    void SetUp(const benchmark::State& state) override {
        dir = std::filesystem::temp_directory_path() / fmt::format("cd-bench-templates-{}", state.range(0));
        std::filesystem::create_directories(dir / "Maps");
        std::ofstream(dir / "Maps" / "Bench.json") << MapText(static_cast<int>(state.range(0)));
        loader = std::make_unique<engine::TemplateLoader>(dir);
        scene = std::make_unique<engine::Scene>();
        scene->Start();
    }
    void TearDown(const benchmark::State&) override {
        scene.reset();
        loader.reset();
        std::filesystem::remove_all(dir);
    }

    std::filesystem::path dir;
    std::unique_ptr<engine::TemplateLoader> loader;
    std::unique_ptr<engine::Scene> scene;
};

// One build of the map per iteration; the clean-up is not timed. cold: read and parse the file again.
void BuildMap(benchmark::State& state, TemplateFixture& f, bool cold) {
    for (auto _ : state) {
        if (cold) f.loader->ClearCache();
        const auto tops = f.loader->Instantiate(*f.scene, "Maps/Bench");
        state.PauseTiming();
        f.scene->Destroy(*tops.front());
        f.scene->RunFrame();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Building from the parsed file (the loader keeps it): what a level load pays for a map it has seen.
BENCHMARK_DEFINE_F(TemplateFixture, Instantiate)(benchmark::State& state) {
    BuildMap(state, *this, /*cold=*/false);
}
BENCHMARK_REGISTER_F(TemplateFixture, Instantiate)->Arg(1000)->Unit(benchmark::kMillisecond);

// Reading the file as well: the first load of a map.
BENCHMARK_DEFINE_F(TemplateFixture, ParseAndInstantiate)(benchmark::State& state) {
    BuildMap(state, *this, /*cold=*/true);
}
BENCHMARK_REGISTER_F(TemplateFixture, ParseAndInstantiate)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
