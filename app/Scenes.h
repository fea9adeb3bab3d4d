#pragma once
// The scenes checkpoint-drive can open by name (--scene NAME), and what each needs beyond its data.

#include <span>
#include <string>
#include <string_view>

namespace engine {
class Scene;
struct Runtime;
}  // namespace engine

namespace app {

struct SceneChoice {
    std::string_view name;
    // Builds the scene in a runtime the game is installed in.
    void (*build)(engine::Runtime& runtime);
    // Registers what the scene's templates need that data cannot say (C++ builders), in any scene.
    void (*prepare)(engine::Scene& scene);
};

std::span<const SceneChoice> Scenes();
const SceneChoice* FindScene(std::string_view name);
std::string_view DefaultSceneName();
// "demo" or "demo, game": for messages.
std::string SceneNames();

// Registers every scene's C++ builders in scene, so any template can be read there.
void PrepareAllScenes(engine::Scene& scene);

}  // namespace app
