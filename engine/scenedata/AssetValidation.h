#pragma once
// Reads every template under the assets folder the way the game would, and lists every problem: what
// `checkpoint-drive --validate-assets` reports and CI runs.

#include "engine/scenedata/SceneDataError.h"

#include <functional>
#include <vector>

namespace engine {

class Scene;
class TemplateLoader;

// Builds each template alone in a scratch scene that is never started (no Awake runs), after prepare
// has registered what the game adds to a scene (its C++ template builders). Returns every problem found,
// in the order of the templates' paths.
std::vector<SceneDataProblem> ValidateTemplates(TemplateLoader& loader,
                                                const std::function<void(Scene&)>& prepare);

}  // namespace engine
