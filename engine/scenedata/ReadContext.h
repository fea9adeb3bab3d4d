#pragma once
// The state of one template being read: where the reader is (for messages), the problems found so far,
// and the references to objects and components, which are resolved once the whole template is built so
// that Awake sees them.

#include "engine/scenedata/SceneDataError.h"

#include <glm/vec4.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class Palette;
class Scene;

class ReadContext {
  public:
    // Completes a reference with the object its path names; returns "" or what is wrong with it (e.g.
    // "'Car' has no VehicleController").
    using Assign = std::function<std::string(GameObject& found)>;

    explicit ReadContext(Scene& scene) : scene_(scene) {}

    Scene& scene() const { return scene_; }

    // The assets folder the template came from, so names of files (sprites, clips) can be checked.
    void SetAssetsDir(std::filesystem::path dir) {
        assetsDir_ = std::move(dir);
        foundAssets_.clear();
    }
    // "" when relative names a file under the assets folder (or no folder is known), else the problem:
    // missing, or a name that leaves the folder (CheckInsideAssets).
    std::string CheckAsset(const std::string& relative) const;

    // The colours templates may name (assets/palette.json).
    void SetPalette(std::shared_ptr<const Palette> palette) { palette_ = std::move(palette); }
    // The palette's colour of that name. Throws RecordError when there is none (listing the names).
    glm::vec4 Colour(std::string_view name) const;

    // Where values are read now: set by the loader before each object and field.
    void SetFile(std::string file) { here_.file = std::move(file); }
    void SetObject(std::string object) { here_.object = std::move(object); }
    void SetField(std::string field) { here_.field = std::move(field); }
    const SceneDataProblem& here() const { return here_; }

    // A nested template: references inside it are relative to its top object, named once built.
    int PushScope();
    void SetScopeRoot(int scope, GameObject* root);
    void PopScope();

    // A problem at the current place.
    void Fail(std::string message);
    void Fail(SceneDataProblem problem) { problems_.push_back(std::move(problem)); }
    const std::vector<SceneDataProblem>& problems() const { return problems_; }

    // Resolves path later, relative to the current template's top object ("" or "." is the top object
    // itself, "Body/Wheel" a descendant), else from the scene's roots; assign completes it.
    void Defer(std::string path, Assign assign);
    // Resolves every deferred reference; failures become problems.
    void ResolveReferences();

  private:
    struct Deferred {
        std::string path;
        Assign assign;
        SceneDataProblem where;
        int scope;
    };
    GameObject* Find(const std::string& path, int scope) const;

    Scene& scene_;
    std::optional<std::filesystem::path> assetsDir_;
    // Names CheckAsset found during this read: a scene names the same few sprites and sounds hundreds
    // of times, and each check resolves the path with system calls.
    mutable std::set<std::string, std::less<>> foundAssets_;
    std::shared_ptr<const Palette> palette_;
    SceneDataProblem here_;
    std::vector<SceneDataProblem> problems_;
    std::vector<Deferred> deferred_;
    std::vector<GameObject*> scopeRoots_;
    std::vector<int> scopeStack_;
};

}  // namespace engine
