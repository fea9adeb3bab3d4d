#pragma once
// Object templates addressed by asset path ("Levels/Level-3"), instantiated by path at run time like a
// game engine's prefabs: scene-data files through the fallback that engine/scenedata installs, and C++
// builders registered here for what data cannot say (generated meshes).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Scene;

class Templates {
  public:
    // Builds the template's objects under parent (null for a root) and returns the top object.
    using Builder = std::function<GameObject&(Scene& scene, GameObject* parent)>;

    // Builds what the file templates do not have (see engine/scenedata/TemplateLoader.h).
    using Fallback = std::function<GameObject*(Scene& scene, std::string_view path, GameObject* parent)>;

    void Register(std::string path, Builder builder);
    void SetFallback(Fallback fallback, std::function<bool(std::string_view path)> exists);
    // True for a C++ builder's path.
    bool Has(std::string_view path) const;
    // True when Instantiate can build path (a builder or a file).
    bool CanInstantiate(std::string_view path) const;
    std::vector<std::string> Paths() const;
    // Builds the template; the components of the new objects are created together, so their Awake can
    // find each other. Returns null, with an error in the log, when no template has that path.
    GameObject* Instantiate(Scene& scene, std::string_view path, GameObject* parent = nullptr) const;

  private:
    std::map<std::string, Builder, std::less<>> builders_;
    Fallback fallback_;
    std::function<bool(std::string_view)> fallbackHas_;
};

}  // namespace engine
