#pragma once
// checkpoint-drive --validate-levels: every shipped level played by the autopilot, each in a fresh
// headless game, as a table (or JSON) of what each run achieved; and the headless demo of the play
// command, levels 1 to 3 in one game with the progress a player would see.

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {
class Scene;
}

namespace autopilot {

struct Result;

struct ValidationOptions {
    std::optional<int> vehicle;  // the car to drive everywhere; none: the starter
    bool allTasks = false;       // go for every task (hidden items, the required car) and need 3 stars
    bool json = false;
    std::vector<int> levels;  // empty: every level file 1..totalLevels that ships
    // Runs before each game's scene is built (tests register their own levels here).
    std::function<void(engine::Scene&)> prepare;
};

// The level ids 1..totalLevels that have a template in the assets folder.
std::vector<int> ShippedLevels();

// One level's line of the table as JSON.
nlohmann::json ResultJson(int level, const Result& result);

// Plays the levels and prints the table or the JSON on out; 0 when every level was completed (with three
// stars in the all-tasks mode), 1 otherwise.
int ValidateLevels(const ValidationOptions& options, std::FILE* out = stdout);

// The headless demo: levels 1..3 in one game, told as they happen; 0 when all three were finished.
int RunDemo(std::FILE* out = stdout);

}  // namespace autopilot
