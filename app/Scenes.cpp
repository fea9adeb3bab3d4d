/*
 * Ties each scene name to the function that builds it and the one that registers its C++ builders.
 * Lookup, the printed name list and PrepareAllScenes all walk the same table, so a new row reaches
 * them together.
 */
#include "app/Scenes.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/demo/DemoScene.h"
#include "game/demo/DemoTemplates.h"
#include "game/scene/GameInstall.h"

#include <stdexcept>

namespace app {
namespace {

void BuildDemo(engine::Runtime& rt) {
    demo::BuildDemoScene(*rt.scene);
}

void PrepareDemo(engine::Scene& scene) {
    demo::RegisterDemoTemplates(scene);
}

// The game: everything is scene data (assets/Scenes/Game.json); a template with problems stops the
// start with every problem listed.
void BuildGame(engine::Runtime& rt) {
    auto* loader = rt.scene->services().Get<engine::TemplateLoader>();
    if (!loader) throw std::runtime_error("the game scene needs the runtime's template loader");
    loader->Instantiate(*rt.scene, "Scenes/Game");
}

// Does nothing, but the table needs a function here: PrepareAllScenes calls each entry without a
// null test.
void PrepareGame(engine::Scene&) {}

constexpr SceneChoice kScenes[] = {
    {"game", BuildGame, PrepareGame},
    {"demo", BuildDemo, PrepareDemo},
};

}  // namespace

std::span<const SceneChoice> Scenes() {
    return kScenes;
}

// The result points into the static table, so it stays valid; an unknown or empty name gives null.
const SceneChoice* FindScene(std::string_view name) {
    for (const SceneChoice& choice : kScenes) {
        if (choice.name == name) return &choice;
    }
    return nullptr;
}

// Must match a row of the table, because main's Build does not test the lookup for null.
std::string_view DefaultSceneName() {
    return "game";
}

std::string SceneNames() {
    std::string names;
    for (const SceneChoice& choice : kScenes) {
        if (!names.empty()) names += ", ";
        names += choice.name;
    }
    return names;
}

void PrepareAllScenes(engine::Scene& scene) {
    for (const SceneChoice& choice : kScenes) choice.prepare(scene);
}

}  // namespace app
