// --validate-levels: the report's shape, and a level nobody can win fails the run.
#include "tools/autopilot/Validation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/gameplay/LevelFinishPosition.h"
#include "game/gameplay/LevelManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <string>

namespace autopilot {
namespace {

using nlohmann::json;

// What the validation printed.
struct Captured {
    int exitCode = 0;
    std::string text;
};
// Lets the validation write to a temporary file, then reads the whole of it back. The file
// vanishes when it is closed.
Captured Validate(const ValidationOptions& options) {
    std::FILE* file = std::tmpfile();
    Captured out;
    out.exitCode = ValidateLevels(options, file);
    // Goes back to the start, where reading must begin; C also requires a flush or a repositioning
    // between writing to a stream and reading from it.
    std::rewind(file);
    char buffer[4096];
    // Appends exactly the bytes each read returned and ends when one returns none, so the report
    // may be longer than the buffer.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) out.text.append(buffer, n);
    std::fclose(file);
    return out;
}

// Level 1 as it ships, with its finish zone walled in on every side: the car can reach the last gate
// but never the zone.
void WallInTheFinish(engine::Scene& scene) {
    // Registers a builder under the level's own path, so that loading level 1 gives the walled
    // version.
    scene.templates().Register(
        game::LevelManager::LevelPath(1), [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            // Takes the shipped level from the template loader, since asking the scene's templates
            // for this path would lead back to this builder.
            engine::GameObject& level = *s.services().Get<engine::TemplateLoader>()->Instantiate(
                s, game::LevelManager::LevelPath(1), parent)[0];
            const glm::vec3 finish = level.GetComponentInChildren<game::LevelFinishPosition>(true)->transform().position();
            struct Side {
                glm::vec3 offset;
                float heading;
            };
            // Two walls stand 9 units away along z, and two stand 8.5 units away along x, turned
            // by 90 degrees to close the sides. The offsets are added to the finish position as
            // they are, without the finish's own rotation.
            for (const Side side : {Side{{0, 0, -9}, 0}, Side{{0, 0, 9}, 0}, Side{{-8.5f, 0, 0}, 90}, Side{{8.5f, 0, 0}, 90}}) {
                engine::GameObject* wall = s.templates().Instantiate(s, "Levels/Parts/Wall", &level);
                // Each wall becomes a child of the level and so belongs to the same object tree.
                wall->transform().SetPositionAndRotation(finish + side.offset,
                                                         engine::FromEulerDegrees({0, side.heading, 0}));
            }
            return level;
        });
}

TEST(ValidateLevels, ReportsEachLevelAsJson) {
    ValidationOptions options;
    options.levels = {1};
    options.json = true;
    options.allTasks = true;
    const Captured out = Validate(options);
    // Parses the entire output, so any other text printed around the JSON would make this throw.
    const json report = json::parse(out.text);
    EXPECT_EQ(out.exitCode, 0) << out.text;
    EXPECT_EQ(report["mode"], "all-tasks");
    EXPECT_TRUE(report["ok"].get<bool>());
    ASSERT_EQ(report["levels"].size(), 1u);
    const json& row = report["levels"][0];
    EXPECT_EQ(row["level"], 1);
    EXPECT_TRUE(row["completed"].get<bool>());
    // All three stars are expected because the run was asked to do all tasks.
    EXPECT_EQ(row["stars"], 3);
    for (const char* key : {"time", "cash", "hits"}) EXPECT_TRUE(row[key].is_number()) << key;
    for (const char* key : {"gates", "coins", "hidden"}) {
        EXPECT_TRUE(row[key].contains("total")) << key;
        // Reads the count from "collected", or from "passed" where a section has no "collected".
        EXPECT_LE(row[key].value("collected", row[key].value("passed", -1)), row[key]["total"].get<int>()) << key;
    }
    const json& summary = report["summary"];
    EXPECT_EQ(summary["levels"], 1);
    EXPECT_EQ(summary["completed"], 1);
    EXPECT_EQ(summary["threeStars"], 1);
    EXPECT_GT(summary["simulatedSeconds"].get<double>(), 0.0);
    EXPECT_GT(summary["simulatedPerWallSecond"].get<double>(), 0.0);
    // The level's own pace leaves the game's set-up out: less simulated time than the whole run, and
    // that level is the slowest of one.
    EXPECT_GT(row["simulatedSeconds"].get<double>(), row["time"].get<double>());
    EXPECT_LT(row["simulatedSeconds"].get<double>(), summary["simulatedSeconds"].get<double>());
    EXPECT_GT(row["simulatedPerWallSecond"].get<double>(), 0.0);
    EXPECT_EQ(summary["slowestLevel"], 1);
    EXPECT_EQ(summary["slowestPerWallSecond"], row["simulatedPerWallSecond"]);
}

TEST(ValidateLevels, FailsOnALevelThatCannotBeCompleted) {
    ValidationOptions options;
    options.levels = {1};
    // The hook receives the scene, which lets it replace the level's template before the level is
    // driven.
    options.prepare = WallInTheFinish;
    const Captured out = Validate(options);
    EXPECT_EQ(out.exitCode, 1) << out.text;
    // The table names the level, says no and why.
    EXPECT_NE(out.text.find("1      no"), std::string::npos) << out.text;
    // Either reason will do: the car may stop at a wall or be wrecked against it.
    EXPECT_TRUE(out.text.find("stuck") != std::string::npos || out.text.find("wrecked") != std::string::npos)
        << out.text;
    EXPECT_NE(out.text.find("0/1 completed"), std::string::npos) << out.text;
}

}  // namespace
}  // namespace autopilot
