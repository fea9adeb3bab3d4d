// Cost of SaveDataManager::SaveData (both records encoded and written) on the real SQLite store and on
// the in-memory one, with a progress record from a player who has played every level. Beside it the
// anchor (bench/anchors/SqliteUpsert): the same two rows written with raw sqlite3 calls, so our figure is
// read as a ratio to what SQLite and the disk cost on this machine. Each SQLite figure comes twice: in
// the temp folder, where every commit waits for the disk flush (what a player's save pays), and on
// /dev/shm (tmpfs, whose flush returns at once), which leaves the main-thread work without the flush.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "bench/anchors/SqliteUpsert.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/SqlitePreferences.h"
#include "game/core/SaveDataManager.h"

namespace {

namespace fs = std::filesystem;

// A fresh folder for one benchmark, under the temp folder (arg 0) or on tmpfs (arg 1).
class Scratch {
  public:
    explicit Scratch(const benchmark::State& state) {
        const fs::path base = state.range(0) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "cd-bench-save-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed for " + pattern);
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path File() const { return path_ / engine::kPreferencesFileName; }

  private:
    fs::path path_;
};

void ArgsDiskAndTmpfs(benchmark::internal::Benchmark* b) {
    b->ArgName("tmpfs")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

// The game's save store with the records of a player who has played every level.
struct SaveScene {
    explicit SaveScene(std::shared_ptr<engine::Preferences> prefs) {
        scene.services().Set<engine::Preferences>(std::move(prefs));
        store = &scene.CreateObject("SaveData").AddComponent<game::SaveDataManager>();
        scene.Start();
        store->progress.levelsStars.assign(20, 3);
        store->progress.unlockedCars.assign(16, true);
        store->progress.totalCash = 1'234'567;
    }
    engine::Scene scene;
    game::SaveDataManager* store = nullptr;
};

void SaveBoth(benchmark::State& state, std::shared_ptr<engine::Preferences> prefs) {
    SaveScene save(std::move(prefs));
    for (auto _ : state) {
        // Every save differs, as the game's do (a cash change before each).
        ++save.store->progress.totalCash;
        save.store->SaveData();
    }
    if (!save.store->lastSaveError().empty()) state.SkipWithError(save.store->lastSaveError().c_str());
}

void BM_SaveDataSqlite(benchmark::State& state) {
    const Scratch dir(state);
    SaveBoth(state, std::make_shared<engine::SqlitePreferences>(dir.File()));
}
BENCHMARK(BM_SaveDataSqlite)->Apply(ArgsDiskAndTmpfs);

void BM_SaveDataMemory(benchmark::State& state) {
    SaveBoth(state, std::make_shared<engine::MemoryPreferences>());
}
BENCHMARK(BM_SaveDataMemory)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

// The anchor writes the very rows a save writes (taken from one), with a byte of the progress row changed
// each time as the cash changes the game's. The settings row stays as it is, as in the game's saves:
// SQLite leaves a row written with the same bytes untouched, so that commit has nothing to flush.
void BM_AnchorSqliteUpsert(benchmark::State& state) {
    auto memory = std::make_shared<engine::MemoryPreferences>();
    SaveScene save(memory);
    save.store->SaveData();
    std::pair<std::string, std::string> rows[2];
    using Type = game::SaveDataManager::SaveDataTypes;
    for (const Type type : {Type::SettingsData, Type::ProgressData}) {
        const std::string key(game::SaveDataManager::KeyOf(type));
        rows[type == Type::ProgressData] = {key, memory->GetString(key, "")};
    }
    const Scratch dir(state);
    bench::SqliteUpsert anchor(dir.File());
    char flip = 'A';
    std::string& progress = rows[1].second;
    for (auto _ : state) {
        flip = flip == 'A' ? 'B' : 'A';
        progress.back() = flip;
        for (const auto& [key, text] : rows) anchor.Write(key, text);
    }
    state.counters["bytes"] = static_cast<double>(rows[0].second.size() + rows[1].second.size());
}
BENCHMARK(BM_AnchorSqliteUpsert)->Apply(ArgsDiskAndTmpfs);

}  // namespace
