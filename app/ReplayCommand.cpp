/*
 * Plays a recorded run through the game again and reports whether it ends the same way. RunReplay
 * settles which data folder the run may write to, then Replay reads the file, builds the runtime,
 * steps frames until the player has an outcome and compares that with the recorded one. The file
 * is read before the runtime is built, so an unreadable one costs no start-up. Code 2 means the
 * replay could not begin, 0 and 1 give the result of the comparison.
 */
#include "app/ReplayCommand.h"

#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "game/replay/ReplayPlayer.h"
#include "game/replay/ReplayRun.h"

#include <stdlib.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {
namespace {

// Seconds of loading (the loading screen's pauses) a replay may take on top of the run's own length.
constexpr double kLoadingAllowance = 30.0;

int Fail(const std::string& message) {
    std::fprintf(stderr, "checkpoint-drive: --replay: %s\n", message.c_str());
    return 2;
}

// The data folder of a replay run without --data-dir, removed with what the run wrote into it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "checkpoint-drive-replay-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's own writable buffer, and the
        // final name is known only after the call. On failure the constructor throws, so the
        // destructor does not run and nothing is removed.
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary data folder for the replay (" + pattern + ")");
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    // A copy would remove the same folder a second time, possibly while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// Reads, plays and compares the run.
int Replay(const std::filesystem::path& file, const std::function<std::unique_ptr<engine::Runtime>()>& build) {
    game::ReplayRun recorded;
    try {
        recorded = game::ReadReplayFile(file);
    } catch (const game::ReplayError& e) {
        return Fail(e.what());
    }
    std::printf("replay %s: level %d, vehicle %d, %u physics steps, recorded by checkpoint-drive %s\n",
                file.string().c_str(), recorded.level, recorded.vehicle, recorded.outcome.steps,
                recorded.gameVersion.c_str());
    // A different game version is just reported; the comparison of outcomes decides the exit code.
    if (recorded.gameVersion != CD_VERSION)
        std::printf("  (this is checkpoint-drive %s; the run is replayed all the same)\n", CD_VERSION);
    auto rt = build();
    engine::Scene& scene = *rt->scene;
    // The player is installed before the first frame and begun after it. If Begin refuses the run,
    // the scene is shut down first and the code is 2, as for an unreadable file.
    game::ReplayPlayer& player = game::ReplayPlayer::Install(scene, recorded);
    scene.RunFrame();
    try {
        player.Begin(scene);
    } catch (const game::ReplayError& e) {
        scene.Shutdown();
        return Fail(file.string() + ": " + e.what());
    }
    // Headless, real time is the virtual clock's, whatever its frame rate.
    const double limit = recorded.outcome.steps * static_cast<double>(recorded.fixedStep) + kLoadingAllowance;
    // Stops at an outcome, a quit or the time limit, whichever comes first. For example, 3000
    // steps of 0.02 s give 60 + 30 = 90 s, after which a level that has not ended is given up.
    while (!player.outcome() && !scene.quitRequested() && scene.time().realtimeSinceStartup() < limit)
        scene.RunFrame();
    const auto replayed = player.outcome();
    scene.Shutdown();
    std::printf("  recorded: %s\n", game::DescribeOutcome(recorded.outcome).c_str());
    if (!replayed) {
        std::printf("  replayed: the level never started or never ended; the run cannot be replayed here\n");
        return 1;
    }
    std::printf("  replayed: %s\n", game::DescribeOutcome(*replayed).c_str());
    const auto differences = game::ReplayDifferences(recorded.outcome, *replayed);
    if (differences.empty()) {
        std::printf("  the replay ends as its recording did, bit for bit\n");
        return 0;
    }
    std::printf("  the replay differs from its recording:\n");
    for (const std::string& line : differences) std::printf("    %s\n", line.c_str());
    std::printf("  If a change to the physics or the gameplay is meant to alter this level's run, record it "
                "again: tools/record-replays %d\n",
                recorded.level);
    return 1;
}

}  // namespace

int RunReplay(const Options& options,
              const std::function<std::unique_ptr<engine::Runtime>(const Options&)>& build) {
    Options run = options;
    // Declared outside Replay so that the folder outlives the runtime, which is destroyed when
    // Replay returns. The build function gets the changed copy of the options, not the caller's.
    std::optional<ScratchFolder> scratch;
    if (!run.dataDir) {
        scratch.emplace();
        run.dataDir = scratch->path();
    }
    return Replay(*options.replay, [&] { return build(run); });
}

}  // namespace app
