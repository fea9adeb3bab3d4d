#pragma once
// Scripts reach the scene data's operations and fields by name:
//   invoke("LevelManager.SetLevel", 3, true)        -- on the class's live instance
//   invoke_at("Canvas/Garage", "GarageScreenHandler.Next")
//   inspect("LevelManager")                         -- the declared fields as a table
//   inspect_at("Demo Course/Car", "VehicleController")

namespace engine {

class AutomationRegistry;
class Scene;

void RegisterSceneDataAutomation(Scene& scene, AutomationRegistry& registry);

}  // namespace engine
