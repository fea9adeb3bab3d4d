/*
 * Builds the demo scene in order: the routine probe, which also receives the automation registry,
 * the course, then the visuals.
 */
#include "app/demo/DemoScene.h"

#include "app/demo/DemoCourse.h"
#include "app/demo/DemoVisuals.h"
#include "app/demo/RoutineProbe.h"

namespace demo {

void BuildDemoScene(engine::Scene& scene, engine::AutomationRegistry& registry) {
    AddRoutineProbe(scene, registry);
    BuildDemoCourse(scene);
    BuildDemoVisuals(scene);
}

}  // namespace demo
