// Cost of SaveDataManager::SaveData (both records encoded and written) on the real SQLite store and on
// the in-memory one, with a progress record from a player who has played every level.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/SqlitePreferences.h"
#include "game/core/SaveDataManager.h"
#include "tests/engine/io/TempDir.h"

namespace {

void SaveBoth(benchmark::State& state, std::shared_ptr<engine::Preferences> prefs) {
    engine::Scene scene;
    scene.services().Set<engine::Preferences>(std::move(prefs));
    auto& store = scene.CreateObject("SaveData").AddComponent<game::SaveDataManager>();
    scene.Start();
    store.progress.levelsStars.assign(20, 3);
    store.progress.unlockedCars.assign(16, true);
    store.progress.totalCash = 1'234'567;
    for (auto _ : state) {
        // Every save differs, as the game's do (a cash change before each).
        ++store.progress.totalCash;
        store.SaveData();
    }
    if (!store.lastSaveError().empty()) state.SkipWithError(store.lastSaveError().c_str());
}

void BM_SaveDataSqlite(benchmark::State& state) {
    engine::testing::TempDir dir;  // the tests' scratch folder serves here too
    SaveBoth(state, std::make_shared<engine::SqlitePreferences>(dir.Path() / engine::kPreferencesFileName));
}
BENCHMARK(BM_SaveDataSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_SaveDataMemory(benchmark::State& state) {
    SaveBoth(state, std::make_shared<engine::MemoryPreferences>());
}
BENCHMARK(BM_SaveDataMemory)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
