/*
 * Assembles the demo: the systems are put in place first, then the templates are registered and
 * the scene is instantiated from its data.
 */
#include "game/demo/DemoScene.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/io/AssetsDir.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/ui/EventSystem.h"
#include "game/demo/DemoTemplates.h"

namespace demo {

std::shared_ptr<engine::TemplateLoader> UseDemoTemplates(engine::Scene& scene) {
    RegisterDemoTemplates(scene);
    auto loader = std::make_shared<engine::TemplateLoader>(engine::FindAssetsDir());
    engine::UseTemplateFiles(scene, loader);
    return loader;
}

void BuildDemoScene(engine::Scene& scene) {
    scene.GetOrAddSystem<engine::Input>();
    scene.GetOrAddSystem<engine::EventSystem>();
    // Must precede the instantiation below, as the physics course needs a PhysicsWorld in the
    // scene.
    scene.GetOrAddSystem<engine::PhysicsWorld>();
    engine::AudioSystem::Install(scene);
    UseDemoTemplates(scene)->Instantiate(scene, "Scenes/Demo");
}

}  // namespace demo
