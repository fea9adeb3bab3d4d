/*
 * Keeps one replay file per level and decides by level time whether a new run replaces it. Offer
 * looks up the kept run through Best, so a file that Best turns down counts as none and does not
 * stand in a completed run's way.
 */
#include "game/replay/BestRuns.h"

#include "engine/core/Log.h"

#include <system_error>

namespace game {

BestRuns::BestRuns(std::filesystem::path folder) : _folder(std::move(folder)) {}

std::filesystem::path BestRuns::FileOf(int level) const {
    return _folder / ("level-" + std::to_string(level) + ".cdreplay");
}

std::optional<ReplayRun> BestRuns::Best(int level) const {
    const std::filesystem::path file = FileOf(level);
    std::error_code error;
    // With an error code the check does not throw, and a failed check counts as no file.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    try {
        ReplayRun run = ReadReplayFile(file);
        if (run.level == level && run.outcome.end == ReplayRun::End::Completed) return run;
        engine::Log::Warning("replay: {} is not a completed run of level {}; no ghost", file.string(), level);
    } catch (const ReplayError& e) {
        engine::Log::Warning("replay: no ghost: {}", e.what());
    }
    return std::nullopt;
}

bool BestRuns::Offer(const ReplayRun& run) {
    if (run.outcome.end != ReplayRun::End::Completed) return false;
    const auto kept = Best(run.level);
    // An equal time keeps the older run: with 24.5 s kept, another 24.5 s is turned down and 24.48
    // s is written.
    if (kept && kept->outcome.time <= run.outcome.time) return false;
    try {
        std::error_code error;
        std::filesystem::create_directories(_folder, error);
        WriteReplayFile(FileOf(run.level), run);
        engine::Log::Info("replay: best run of level {} ({:.2f} s) kept for the ghost", run.level, run.outcome.time);
        return true;
    } catch (const ReplayError& e) {
        engine::Log::Error("replay: the best run is not kept: {}", e.what());
        return false;
    }
}

}  // namespace game
