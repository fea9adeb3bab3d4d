#include "game/demo/DemoScene.h"

#include "game/demo/DemoCourse.h"
#include "game/demo/DemoVisuals.h"
#include "game/demo/RoutineProbe.h"

namespace demo {

void BuildDemoScene(engine::Scene& scene, engine::AutomationRegistry& registry) {
    AddRoutineProbe(scene, registry);
    BuildDemoCourse(scene);
    BuildDemoVisuals(scene);
}

}  // namespace demo
