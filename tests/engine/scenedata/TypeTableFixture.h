#pragma once
// For the tests of a module's registered component classes: templates written to a temporary assets
// folder, loaded strictly, and a field read back as `inspect` writes it.

#include "engine/core/Scene.h"
#include "engine/io/AssetsDir.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/scenedata/TypeRegistry.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace engine::test {

class TypeTableFixture : public ::testing::Test {
  protected:
    // The shipped sprites and sounds are copied in (a few hundred KiB), so the names templates give
    // resolve as in the game; links would lead out of the assets folder, which scene data refuses.
    TypeTableFixture() : loader(assets.Path()) {
        for (const char* media : {"sprites", "sounds"}) {
            std::filesystem::copy(FindAssetsDir() / media, assets.Path() / media,
                                  std::filesystem::copy_options::recursive);
        }
    }

    void Write(const std::string& assetPath, const std::string& text) {
        const auto file = assets.Path() / (assetPath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    std::vector<GameObject*> Load(const std::string& text) {
        Write("Test/Case", text);
        loader.ClearCache();
        return loader.Instantiate(scene, "Test/Case");
    }
    // The load's error, or "" when it loaded.
    std::string ErrorOf(const std::string& text) {
        try {
            Load(text);
        } catch (const SceneDataError& error) {
            return error.what();
        }
        return "";
    }

    // The field as inspect writes it.
    static nlohmann::json Inspect(const Component& component, const std::string& name) {
        const TypeInfo* type = TypeRegistry::Global().Of(component);
        const FieldInfo* field = type ? type->FindField(name) : nullptr;
        if (!field || !field->write) return "(no such inspectable field)";
        JsonWriter writer;
        field->write(component, writer);
        return nlohmann::json::parse(writer.Take());
    }

    testing::TempDir assets;
    TemplateLoader loader;
    Scene scene;
};

}  // namespace engine::test
