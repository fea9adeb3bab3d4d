#include "app/Scenes.h"

#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/demo/DemoScene.h"
#include "game/demo/DemoTemplates.h"
#include "game/demo/DemoTypes.h"
#include "game/scene/GameInstall.h"

namespace app {
namespace {

void BuildDemo(engine::Runtime& rt) {
    demo::BuildDemoScene(*rt.scene, *rt.automation);
}

void PrepareDemo(engine::Scene& scene) {
    demo::RegisterDemoTemplates(scene);
}

// The demo course stands in for the game scene until it exists.
constexpr SceneChoice kScenes[] = {
    {"demo", BuildDemo, PrepareDemo},
};

}  // namespace

std::span<const SceneChoice> Scenes() {
    return kScenes;
}

const SceneChoice* FindScene(std::string_view name) {
    for (const SceneChoice& choice : kScenes) {
        if (choice.name == name) return &choice;
    }
    return nullptr;
}

std::string_view DefaultSceneName() {
    return "demo";
}

std::string SceneNames() {
    std::string names;
    for (const SceneChoice& choice : kScenes) names += (names.empty() ? "" : ", ") + std::string(choice.name);
    return names;
}

void RegisterAllTypes() {
    engine::RegisterEngineTypes();
    game::RegisterGameTypes();
    engine::TypeRegistry::Global().RegisterModule("demo", demo::RegisterDemoTypes);
}

void PrepareAllScenes(engine::Scene& scene) {
    for (const SceneChoice& choice : kScenes) choice.prepare(scene);
}

}  // namespace app
