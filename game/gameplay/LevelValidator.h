#pragma once
// What makes a built level unplayable beyond what the template reader refuses (unknown keys, wrong
// types, references naming nothing): its data and tasks, its chain of checkpoints, its start and finish
// and its map. Each problem names the file, the object and the field. The game checks a level when it
// loads it; `checkpoint-drive --validate-assets` checks every level file.

#include "engine/scenedata/SceneDataError.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Scene;
class TemplateLoader;
}  // namespace engine

namespace game {

struct LevelCheck {
    std::string file;  // "Levels/Level-4.json"
    // Whether a map of this name has a template (Maps/<name>); unset: maps are not checked.
    std::function<bool(const std::string& map)> mapExists;
    // The roster's size, for CertainCarAddition; negative: unknown, not checked.
    int vehicleCount = -1;
};

// The problems of the level whose template's top object is level, in a fixed order (level data, tasks,
// chain, finish).
std::vector<engine::SceneDataProblem> ValidateLevel(const engine::GameObject& level, const LevelCheck& check);

// Builds the template assetPath ("Levels/Level-4") alone in a scratch scene (after prepare) and returns
// the reader's problems, or when it reads, ValidateLevel's with the loader's maps and vehicleCount.
std::vector<engine::SceneDataProblem> ValidateLevelFile(engine::TemplateLoader& loader, const std::string& assetPath,
                                                        int vehicleCount,
                                                        const std::function<void(engine::Scene&)>& prepare);

// Every Levels/Level-<n> template of the loader, with the vehicle roster of Game/Managers when it reads.
std::vector<engine::SceneDataProblem> ValidateLevelFiles(engine::TemplateLoader& loader,
                                                         const std::function<void(engine::Scene&)>& prepare);

}  // namespace game
