// Cost of one write-through preferences change (SQLite, WAL) against the in-memory store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/io/MemoryPreferences.h"
#include "engine/io/SqlitePreferences.h"

namespace {

// A temporary data folder for one benchmark run.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "cd-bench-io-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// About the size of a Base64-encoded progress record.
const std::string kRecordText(400, 'Q');

void BM_SqliteSetString400(benchmark::State& state) {
    ScratchDir dir;
    engine::SqlitePreferences prefs(dir.Path() / engine::kPreferencesFileName);
    // Every write differs, as saved records do: SQLite skips rewriting a row whose bytes are unchanged.
    std::string text = kRecordText;
    std::size_t i = 0;
    for (auto _ : state) {
        text[i++ % text.size()] ^= 1;
        prefs.SetString("ProgressData", text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kRecordText.size()));
}
BENCHMARK(BM_SqliteSetString400)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Opening a store of 200 records at start-up: the lock, the checks (quick_check reads every page) and
// the statements.
void BM_SqliteOpen200(benchmark::State& state) {
    ScratchDir dir;
    const auto file = dir.Path() / engine::kPreferencesFileName;
    {
        engine::SqlitePreferences prefs(file);
        for (int i = 0; i < 200; ++i) prefs.SetString("LevelData" + std::to_string(i), kRecordText);
    }
    for (auto _ : state) {
        engine::SqlitePreferences prefs(file);
        benchmark::DoNotOptimize(prefs.HasKey("LevelData0"));
    }
}
BENCHMARK(BM_SqliteOpen200)->Unit(benchmark::kMicrosecond);

void BM_SqliteGetString400(benchmark::State& state) {
    ScratchDir dir;
    engine::SqlitePreferences prefs(dir.Path() / engine::kPreferencesFileName);
    prefs.SetString("ProgressData", kRecordText);
    for (auto _ : state) benchmark::DoNotOptimize(prefs.GetString("ProgressData"));
}
BENCHMARK(BM_SqliteGetString400)->Unit(benchmark::kMicrosecond);

void BM_SqliteSetInt(benchmark::State& state) {
    ScratchDir dir;
    engine::SqlitePreferences prefs(dir.Path() / engine::kPreferencesFileName);
    int i = 0;
    for (auto _ : state) prefs.SetInt("DUZTotalGamesLogged", ++i);
}
BENCHMARK(BM_SqliteSetInt)->Unit(benchmark::kMicrosecond);

void BM_MemorySetString400(benchmark::State& state) {
    engine::MemoryPreferences prefs;
    std::string text = kRecordText;
    std::size_t i = 0;
    for (auto _ : state) {
        text[i++ % text.size()] ^= 1;
        prefs.SetString("ProgressData", text);
    }
}
BENCHMARK(BM_MemorySetString400);

}  // namespace
