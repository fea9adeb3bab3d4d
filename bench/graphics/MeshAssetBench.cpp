// Reading the roster's car meshes: every OBJ file under assets/Meshes parsed from memory, as the game
// does once at start-up (the files are then shared), and one mesh at the vertex cap.
//   bench_graphics [--benchmark_filter=Mesh]

#include "engine/graphics/MeshAsset.h"
#include "engine/io/AssetsDir.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ShippedMeshes() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::directory_iterator(engine::FindAssetsDir() / "Meshes")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        texts.push_back(text.str());
    }
    return texts;
}

void BM_MeshParseRoster(benchmark::State& state) {
    const std::vector<std::string> texts = ShippedMeshes();
    std::size_t bytes = 0;
    for (const std::string& text : texts) bytes += text.size();
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(engine::ParseObjMesh(text, "bench.obj"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_MeshParseRoster)->Unit(benchmark::kMillisecond);

// A grid of quads with one shared normal: the largest mesh a file may hold.
void BM_MeshParseAtTheCap(benchmark::State& state) {
    constexpr int kCells = 255;  // 256 x 256 corners = 65,536 vertices
    std::string text;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) text += "v " + std::to_string(x) + " 0 " + std::to_string(-z) + "\n";
    text += "vn 0 1 0\n";
    for (int z = 0; z < kCells; ++z) {
        for (int x = 0; x < kCells; ++x) {
            const int a = z * (kCells + 1) + x + 1;
            const int b = a + 1, c = a + kCells + 2, d = a + kCells + 1;
            text += "f " + std::to_string(a) + "//1 " + std::to_string(b) + "//1 " + std::to_string(c) + "//1 " +
                    std::to_string(d) + "//1\n";
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(engine::ParseObjMesh(text, "grid.obj"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MeshParseAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
