/*
 * Plays levels through DriveLevel and reports the results as a table or JSON, with a pass or fail
 * exit code. ValidateLevels builds a new HeadlessGame for each level, times the drive on both the
 * game's clock and the wall clock, and adds each Result to the totals that decide the outcome.
 * RunDemo instead keeps one game for its three levels and prints progress lines as they come.
 */
#include "tools/autopilot/Validation.h"

#include "engine/core/Scene.h"
#include "engine/io/AssetsDir.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/ProgressData.h"
#include "game/gameplay/LevelManager.h"
#include "tools/autopilot/LevelRun.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace autopilot {
namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

std::string Ratio(int got, int of) {
    return std::to_string(got) + "/" + std::to_string(of);
}

double Rate(double simulated, double wall) {
    // Simulated seconds per wall second; a wall time of zero gives 0 instead of a division by
    // zero.
    return wall > 0.0 ? simulated / wall : 0.0;
}

}  // namespace

std::vector<int> ShippedLevels() {
    const engine::TemplateLoader loader(engine::FindAssetsDir());
    std::vector<int> ids;
    // Ids without a template are skipped rather than ending the search, so the list may have gaps
    // but stays in ascending order.
    for (int id = 1; id <= game::ProgressData{}.totalLevels; ++id)
        if (loader.Exists(game::LevelManager::LevelPath(id))) ids.push_back(id);
    return ids;
}

json ResultJson(int level, const Result& r) {
    return json{{"level", level},
                {"completed", r.completed},
                {"reason", r.reason},
                {"time", r.time},
                {"stars", r.stars},
                {"cash", r.cash},
                {"gates", {{"passed", r.gates}, {"total", r.gatesTotal}}},
                {"coins", {{"collected", r.coins}, {"total", r.coinsTotal}}},
                {"hidden", {{"collected", r.hidden}, {"total", r.hiddenTotal}}},
                {"hits", r.hits},
                {"recoveries", r.recoveries}};
}

int ValidateLevels(const ValidationOptions& options, std::FILE* out) {
    // A list from the caller is used as it stands: it is not checked against the assets, and an id
    // given twice is played and counted twice.
    const std::vector<int> levels = options.levels.empty() ? ShippedLevels() : options.levels;
    const char* mode = options.allTasks ? "all tasks" : "route";
    // In JSON mode nothing but the final report goes to out, so the whole output parses as one
    // document.
    if (!options.json) {
        std::fprintf(out, "validating %zu level%s with the autopilot (%s, vehicle %s)\n", levels.size(),
                     levels.size() == 1 ? "" : "s", mode,
                     options.vehicle ? std::to_string(*options.vehicle).c_str() : "0 (the starter)");
        std::fprintf(out, "%-6s %-10s %9s %6s %7s %7s %5s %7s  %s\n", "level", "completed", "time", "stars",
                     "coins", "hidden", "hits", "speed", "note");
    }
    json rows = json::array();
    int completed = 0;
    int threeStars = 0;
    double simulated = 0.0;
    double slowest = 0.0;
    int slowestLevel = 0;
    const Clock::time_point began = Clock::now();
    for (const int level : levels) {
        // Built inside the loop, so each level starts from a new game and the previous one is gone
        // before the next is made. It must outlive the frame callback below, which holds a
        // reference to it.
        HeadlessGame game(options.prepare);
        LevelRunOptions run;
        run.level = level;
        run.vehicle = options.vehicle;
        // A car named by the caller wins over the one the level's task asks for, even in the
        // all-tasks mode.
        run.requiredCar = options.allTasks && !options.vehicle;
        run.drive.collect = options.allTasks ? Collect::All : Collect::Route;
        // The level's own pace, from the level select to the end of the drive: the game's set-up above is
        // start-up, not play.
        const double simulatedBefore = game.scene().time().realtimeSinceStartup();
        const Clock::time_point driven = Clock::now();
        const Result r = DriveLevel(game.scene(), [&game] { game.RunFrame(); }, run);
        const double levelWall = std::chrono::duration<double>(Clock::now() - driven).count();
        const double levelSimulated = game.scene().time().realtimeSinceStartup() - simulatedBefore;
        const double levelSpeed = Rate(levelSimulated, levelWall);
        // A slowestLevel of 0 means none measured yet. Without that test the initial slowest of
        // 0.0 would never be undercut.
        if (slowestLevel == 0 || levelSpeed < slowest) {
            slowest = levelSpeed;
            slowestLevel = level;
        }
        // Unlike the row's figure this takes the clock from the game's start, to match the overall
        // wall time, which also covers set-up. The summary can therefore exceed the sum of the
        // rows.
        simulated += game.scene().time().realtimeSinceStartup();
        completed += r.completed ? 1 : 0;
        // Stars count here only together with completion, so a run that gave up cannot help the
        // all-tasks mode pass.
        threeStars += r.completed && r.stars == 3 ? 1 : 0;
        json row = ResultJson(level, r);
        row["simulatedSeconds"] = levelSimulated;
        row["wallSeconds"] = levelWall;
        row["simulatedPerWallSecond"] = levelSpeed;
        rows.push_back(std::move(row));
        if (!options.json) {
            std::string note = r.completed ? "" : r.reason;
            // A completed run has no reason to show, so this note explains why the level still
            // fails in the all-tasks mode.
            if (r.completed && options.allTasks && r.stars < 3) note = "three stars not reached";
            std::fprintf(out, "%-6d %-10s %7.2f s %6d %7s %7s %5d %6.0fx  %s\n", level, r.completed ? "yes" : "no",
                         r.time, r.stars, Ratio(r.coins, r.coinsTotal).c_str(), Ratio(r.hidden, r.hiddenTotal).c_str(),
                         r.hits, levelSpeed, note.c_str());
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - began).count();
    const double speed = Rate(simulated, wall);
    const int count = static_cast<int>(levels.size());
    // An empty list must fail explicitly, since 0 of 0 would otherwise pass. With 12 levels
    // completed and 11 at three stars, the route mode passes and the all-tasks mode does not.
    const bool ok = !levels.empty() && completed == count && (!options.allTasks || threeStars == count);
    if (options.json) {
        // A default json value is null, so a missing vehicle appears as null rather than as a
        // roster id.
        json report{{"mode", options.allTasks ? "all-tasks" : "route"},
                    {"vehicle", options.vehicle ? json(*options.vehicle) : json()},
                    {"levels", std::move(rows)},
                    {"summary",
                     {{"levels", count},
                      {"completed", completed},
                      {"threeStars", threeStars},
                      {"simulatedSeconds", simulated},
                      {"wallSeconds", wall},
                      {"simulatedPerWallSecond", speed},
                      {"slowestLevel", slowestLevel},
                      {"slowestPerWallSecond", slowest}}},
                    {"ok", ok}};
        std::fprintf(out, "%s\n", report.dump(2).c_str());
    } else {
        std::fprintf(out,
                     "%d/%d completed, %d with three stars; %.1f simulated s in %.1f wall s (%.1fx with each "
                     "game's set-up; slowest level %d at %.0fx)\n",
                     completed, count, threeStars, simulated, wall, speed, slowestLevel, slowest);
        if (levels.empty()) std::fprintf(out, "no level files found\n");
    }
    return ok ? 0 : 1;
}

int RunDemo(std::FILE* out) {
    // Declared outside the loop, so the three levels run one after another in the same scene.
    HeadlessGame game;
    int finished = 0;
    for (int level = 1; level <= 3; ++level) {
        std::fprintf(out, "level %d started\n", level);
        LevelRunOptions run;
        run.level = level;
        run.onProgress = [out](const std::string& line) { std::fprintf(out, "  %s\n", line.c_str()); };
        const Result r = DriveLevel(game.scene(), [&game] { game.RunFrame(); }, run);
        // This depends on the wording of the reason: if the phrase changes where it is made, the
        // load failure is no longer printed here.
        if (!r.completed && r.reason.find("did not load") != std::string::npos)
            std::fprintf(out, "  %s\n", r.reason.c_str());
        // A level that fails does not stop the demo; the next one is still started and only the
        // count falls short.
        finished += r.completed ? 1 : 0;
    }
    std::fprintf(out, "demo over: %d of 3 levels finished by the autopilot\n", finished);
    return finished == 3 ? 0 : 1;
}

}  // namespace autopilot
