/*
 * Prepares the scene for the demo's templates, then instantiates the course and returns its first
 * object.
 */
#include "game/demo/DemoCourse.h"

#include "engine/scenedata/TemplateLoader.h"
#include "game/demo/DemoScene.h"

namespace demo {

engine::GameObject& BuildDemoCourse(engine::Scene& scene) {
    return *UseDemoTemplates(scene)->Instantiate(scene, "Demo/Course").front();
}

}  // namespace demo
