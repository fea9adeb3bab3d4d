// The analytics facade's hot paths: one event with three strings once the service is ready (normalise
// and hand to the service, which records it and writes analytics.jsonl on its own thread), and the
// replay of 10,000 calls queued before readiness; and the text rule every name and value goes through.
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"
#include "engine/io/Settings.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/AnalyticsText.h"
#include "game/platform/PlatformServices.h"
#include "sdk/analytics/AnalyticsService.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using game::FirebaseAnalyticsManager;
using game::FirebaseManager;

// A scene with the platform services whose service answers when told to.
struct BenchScene {
    explicit BenchScene(const std::filesystem::path& stateDir) {
        auto& settings = scene.services().Emplace<engine::Settings>();
        settings.Override("analytics.dependencyDelay=-1");
        scene.services().Set<engine::Preferences>(std::make_shared<engine::MemoryPreferences>());
        game::RegisterPlatformSdks(scene, settings, stateDir, {}, "");
        game::AddPlatformServices(scene.CreateObject("Firebase"));
        scene.Start();
        service = scene.services().Get<sdk::AnalyticsService>();
    }
    // Ready, with the readiness event handled; the queue replays in the next frame.
    void BecomeReady() {
        service->SetDependencyOutcome(sdk::DependencyStatus::Available, 0.0);
        while (!FirebaseManager::IsInitialised()) scene.RunFrame();
        scene.RunFrame();  // drains the readiness event, which starts the one-frame wait
    }
    engine::Scene scene;
    sdk::AnalyticsService* service = nullptr;
};

std::filesystem::path StateDir() {
    auto dir = std::filesystem::temp_directory_path() / ("cd_bench_platform_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_LogEventThreeStringsWhenReady(benchmark::State& state) {
    const auto dir = StateDir();
    {
        BenchScene s(dir);
        s.BecomeReady();
        s.scene.RunFrame();
        for (auto _ : state) {
            FirebaseAnalyticsManager::LogEvent("Duz Impression", "Slot Id", "Garage Slot 1 (Main Menu)");
        }
        benchmark::DoNotOptimize(s.service->recorder().Count());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogEventThreeStringsWhenReady)->Iterations(200000)->Unit(benchmark::kMicrosecond);

void BM_Replay10000QueuedCalls(benchmark::State& state) {
    const auto dir = StateDir();
    for (auto _ : state) {
        state.PauseTiming();
        {
            BenchScene s(dir);
            for (int i = 0; i < 10000; ++i) {
                FirebaseAnalyticsManager::LogEvent("Duz Impression", "Slot Id", "Garage Slot 1 (Main Menu)");
            }
            // The replay runs a frame after readiness, inside the frames that reach it: time from the
            // service's answer until the queue is empty, so the replay itself is what is measured.
            s.service->SetDependencyOutcome(sdk::DependencyStatus::Available, 0.0);
            state.ResumeTiming();
            while (!FirebaseManager::IsInitialised() || FirebaseManager::QueueLength() > 0) s.scene.RunFrame();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
// Each iteration builds a scene and queues 10,000 calls untimed (tens of milliseconds): a fixed count keeps
// the run short.
BENCHMARK(BM_Replay10000QueuedCalls)->Iterations(20)->Unit(benchmark::kMillisecond);

// The normalisation of one text, as an event's name and its values meet it: a short name, a value cut
// to the 100-character limit, and a value beyond ASCII (case-folded through the locale's table, cut
// without splitting a character).
struct AnalyticsTextCase {
    const char* label;
    const char* text;
    std::size_t limit;
};
constexpr AnalyticsTextCase kAnalyticsTexts[] = {
    {"event name", "Duz Impression", 40},
    {"long value, cut", "Garage Slot 1 (Main Menu) com.zandel.game.one.two.three [Level 12.5] "
                        "Garage Slot 1 (Main Menu) com.zandel.game.one.two.three [Level 12.5]", 100},
    {"beyond ASCII", "Größe Über Straße (Menü) ÆØÅ Ελληνικά Кириллица", 36},
};

void BM_NormaliseAnalyticsText(benchmark::State& state) {
    const AnalyticsTextCase& c = kAnalyticsTexts[state.range(0)];
    state.SetLabel(c.label);
    const std::string_view text = c.text;
    for (auto _ : state) benchmark::DoNotOptimize(game::NormaliseAnalyticsText(text, c.limit));
}
BENCHMARK(BM_NormaliseAnalyticsText)->DenseRange(0, std::size(kAnalyticsTexts) - 1);

}  // namespace
