#pragma once
// For the tests of a module's registered component classes: templates written to a temporary assets
// folder, and a table check that every field a template gives reads back, through the field's own
// write (as `inspect` shows it), as given.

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

struct FieldCase {
    const char* type;    // "BoxCollider"
    const char* fields;  // a JSON object of its fields: {"size": [1, 2, 3], "isTrigger": true}
};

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

    // Builds one object per case ("Case 1", "Case 2", ... as roots) and checks each given field reads back
    // as given (numbers compared as floats are stored).
    void ExpectFieldsReadBack(const std::vector<FieldCase>& cases) {
        // Ordered: the fields are set in the order the case gives them, as a file would.
        nlohmann::ordered_json objects = nlohmann::ordered_json::array();
        for (std::size_t i = 0; i < cases.size(); ++i) {
            objects.push_back(
                {{"name", "Case " + std::to_string(i + 1)},
                 {"components", {{cases[i].type, nlohmann::ordered_json::parse(cases[i].fields)}}}});
        }
        const std::vector<GameObject*> tops = Load(objects.dump());
        ASSERT_EQ(tops.size(), cases.size());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const TypeInfo* type = TypeRegistry::Global().Find(cases[i].type);
            ASSERT_NE(type, nullptr) << cases[i].type;
            const Component* component = nullptr;
            for (const auto& c : tops[i]->components()) {
                if (type->Matches(*c)) component = c.get();
            }
            ASSERT_NE(component, nullptr) << cases[i].type;
            const nlohmann::json fields = nlohmann::json::parse(cases[i].fields);
            for (const auto& [name, given] : fields.items()) {
                const nlohmann::json shown = Inspect(*component, name);
                EXPECT_TRUE(SameAsStored(shown, given))
                    << cases[i].type << "." << name << ": gave " << given << ", reads back " << shown;
            }
        }
    }

    testing::TempDir assets;
    TemplateLoader loader;
    Scene scene;

  private:
    // Numbers compared as the floats they are stored in.
    static bool SameAsStored(const nlohmann::json& shown, const nlohmann::json& given) {
        if (shown.is_number() && given.is_number())
            return static_cast<float>(shown.get<double>()) == static_cast<float>(given.get<double>());
        if (shown.is_object() && given.is_object()) {
            if (shown.size() != given.size()) return false;
            for (const auto& [key, value] : given.items()) {
                if (!shown.contains(key) || !SameAsStored(shown[key], value)) return false;
            }
            return true;
        }
        if (!shown.is_array() || !given.is_array()) return shown == given;
        if (shown.size() != given.size()) return false;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            if (!SameAsStored(shown[i], given[i])) return false;
        }
        return true;
    }
};

}  // namespace engine::test
