#include "app/AssetTools.h"

#include "app/Scenes.h"
#include "engine/graphics/MeshAsset.h"
#include "engine/io/AssetsDir.h"
#include "engine/scenedata/AssetValidation.h"
#include "engine/scenedata/Schema.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/gameplay/LevelValidator.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <set>

namespace app {

int ValidateAssets() {
    std::filesystem::path assetsDir;
    try {
        assetsDir = engine::FindAssetsDir();
    } catch (const engine::AssetsError& error) {
        std::fprintf(stderr, "checkpoint-drive --validate-assets: %s\n", error.what());
        return 1;
    }
    engine::TemplateLoader loader(assetsDir);
    const auto templates = loader.AllTemplates();
    // An empty folder is a wrong folder, not a clean one.
    if (templates.empty()) {
        std::fprintf(stderr, "checkpoint-drive --validate-assets: no templates found under %s\n",
                     assetsDir.string().c_str());
        return 1;
    }
    auto problems = engine::ValidateTemplates(loader, PrepareAllScenes);
    // The levels are read again for what makes them unplayable; what the reader refused is listed once.
    std::set<std::string> listed;
    for (const engine::SceneDataProblem& problem : problems) listed.insert(problem.Text());
    for (engine::SceneDataProblem& problem : game::ValidateLevelFiles(loader, PrepareAllScenes)) {
        if (listed.insert(problem.Text()).second) problems.push_back(std::move(problem));
    }
    for (const engine::SceneDataProblem& problem : problems)
        std::fprintf(stderr, "%s\n", problem.Text().c_str());
    // Reading the templates loaded every mesh file they name; the broken ones are problems too.
    const auto meshProblems = engine::MeshAssets::Problems();
    for (const std::string& problem : meshProblems) std::fprintf(stderr, "%s\n", problem.c_str());
    const std::size_t count = problems.size() + meshProblems.size();
    std::printf("checked %zu templates under %s: %zu problem%s\n", templates.size(),
                loader.assetsDir().string().c_str(), count, count == 1 ? "" : "s");
    return count == 0 ? 0 : 1;
}

int PrintSchema() {
    const std::string schema = engine::SceneDataSchema(engine::TypeRegistry::Global());
    std::printf("%s\n", nlohmann::ordered_json::parse(schema).dump(2).c_str());
    return 0;
}

}  // namespace app
