/*
 * Instantiates each template in its own throwaway scene and collects the problems it throws, so
 * one broken template does not keep the rest from being checked.
 */
#include "engine/scenedata/AssetValidation.h"

#include "engine/core/Scene.h"
#include "engine/scenedata/TemplateLoader.h"

#include <string>

namespace engine {

std::vector<SceneDataProblem> ValidateTemplates(TemplateLoader& loader,
                                                const std::function<void(Scene&)>& prepare) {
    std::vector<SceneDataProblem> problems;
    for (const std::string& assetPath : loader.AllTemplates()) {
        Scene scratch;
        if (prepare) prepare(scratch);
        try {
            loader.Instantiate(scratch, assetPath);
        } catch (const SceneDataError& error) {
            problems.insert(problems.end(), error.problems().begin(), error.problems().end());
        }
        // Also reached after a failed build, because the catch above absorbs the SceneDataError.
        scratch.Shutdown();
    }
    return problems;
}

}  // namespace engine
