#include "app/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/EngineTypes.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/demo/DemoScene.h"
#include "game/scene/GameInstall.h"

#include <stdexcept>

namespace app {
namespace {

void BuildDemo(engine::Runtime& rt) {
    demo::BuildDemoScene(*rt.scene, *rt.automation);
}

void PrepareDemo(engine::Scene&) {}

// The screens' canvas, built in code while the engine's UI classes are not yet scene data.
void PrepareGame(engine::Scene& scene) {
    scene.templates().Register("Game/Canvas",
                               [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
                                   engine::GameObject& canvas = s.CreateObject("Canvas", parent);
                                   canvas.AddComponent<engine::RectTransform>();
                                   canvas.AddComponent<engine::Canvas>();
                                   return canvas;
                               });
}

// The game scene: assets/Scenes/Game.json. Its managers join it as they are built.
void BuildGame(engine::Runtime& rt) {
    PrepareGame(*rt.scene);
    if (!rt.scene->templates().Instantiate(*rt.scene, "Scenes/Game"))
        throw std::runtime_error("the game scene (assets/Scenes/Game.json) could not be built; see the log");
}

// The demo course is the default until the game scene has its screens.
constexpr SceneChoice kScenes[] = {
    {"demo", BuildDemo, PrepareDemo},
    {"game", BuildGame, PrepareGame},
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
}

void PrepareAllScenes(engine::Scene& scene) {
    for (const SceneChoice& choice : kScenes) choice.prepare(scene);
}

}  // namespace app
