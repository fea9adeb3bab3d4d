#pragma once
// What the demo's scene data cannot say, built in code and named by asset path for its "template" keys:
//   "Demo/Ground"  the triangle-mesh ground grid (MeshCollider and its MeshRenderer; data sets the colour)
//   "Demo/Ramp"    the 15 degree ramp, likewise
//   "Demo/Crates"  "Crates" with the 200 course crates "Crate 001".."Crate 200" in two bands beside the
//                  road, box colliders with meshes of their size, in a fixed pattern of sizes and colours
//   "Demo/Scenery" "Scenery" with 30 trees and 16 buildings beyond the course, placed by a seeded
//                  generator so every run shows the same town

namespace engine {
class Scene;
}

namespace demo {

void RegisterDemoTemplates(engine::Scene& scene);

}  // namespace demo
