#pragma once
// Builds objects from scene-data templates: JSON files under assets/ addressed by asset path
// ("Levels/Level-3" is assets/Levels/Level-3.json). The format is in docs/scene-data.md. Reading is
// strict: every unknown component, unknown field, wrong type, dangling reference or unknown operation is
// a problem naming the file, the object's path and the field, and a template with problems leaves
// nothing in the scene. Names of files (templates, sprites, clips) must stay inside the assets folder, and
// a key given twice in one object is a problem. A nested "template" that a C++ builder provides (Scene::templates()) is built
// by it. Main thread.

#include "engine/scenedata/SceneDataError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class JsonDocument;
class JsonView;
class Palette;
class ReadContext;
class Scene;

class TemplateLoader {
  public:
    explicit TemplateLoader(std::filesystem::path assetsDir);
    ~TemplateLoader();

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    // The file of assetPath: <assets>/<assetPath>.json.
    std::filesystem::path FileOf(std::string_view assetPath) const;
    // "" when assetPath stays inside the assets folder (CheckInsideAssets), else why not.
    std::string CheckPath(std::string_view assetPath) const;
    // A regular file at FileOf(assetPath), inside the assets folder (or one already read: the cache
    // stands for the folder until ClearCache).
    bool Exists(std::string_view assetPath) const;

    // Builds the template under parent (null: as roots) inside one batch, so the new components' Awake
    // can find each other and see their references; returns its top objects (a file holds one object, or
    // an array of them for a scene). Throws SceneDataError listing every problem.
    std::vector<GameObject*> Instantiate(Scene& scene, std::string_view assetPath,
                                         GameObject* parent = nullptr);

    // The asset path of every template under the assets folder (every .json file below a subfolder).
    std::vector<std::string> AllTemplates() const;

    // The colours templates may name: <assets>/palette.json, read once (an unreadable file is logged and
    // leaves the palette empty, so every template naming a colour reports it).
    std::shared_ptr<const Palette> palette();

    // Forgets the parsed files, so edited files are read again.
    void ClearCache() {
        documents_.clear();
        palette_.reset();
    }

  private:
    struct Build;

    // The parsed file when it was read before, else null.
    const JsonDocument* Cached(std::string_view assetPath) const;
    const JsonDocument& Document(const std::string& assetPath);

    std::filesystem::path assetsDir_;
    std::map<std::string, std::shared_ptr<JsonDocument>, std::less<>> documents_;
    std::shared_ptr<const Palette> palette_;
};

// Installs loader as the scene's fallback for templates without a C++ builder, so
// scene.templates().Instantiate(scene, "Levels/Level-3") reads the file.
void UseTemplateFiles(Scene& scene, std::shared_ptr<TemplateLoader> loader);

}  // namespace engine
