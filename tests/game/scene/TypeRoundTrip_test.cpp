// Every registered component class against its own field descriptions, in a scene with the game's
// services: it is made from a template that names only the class, every field it lets scene data set
// reads back what inspect wrote (its defaults, and a changed value where one can be made from the field's
// kind), and its private fields are refused.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AssetsDir.h"
#include "engine/io/JsonWriter.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "engine/scenedata/TypeRegistry.h"
#include "game/scene/GameInstall.h"
#include "tests/engine/io/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {
namespace {

// A run of the game without its scene, and templates read from a folder of the test's own that links
// the shipped sprites and sounds (so the names fields give resolve as in the game).
class ClassScene {
  public:
    ClassScene() {
        engine::RuntimeConfig config;
        config.headless = true;
        config.dataDir = data_.Path();
        runtime_ = engine::CreateRuntime(config);
        Install(*runtime_->scene, *runtime_->settings);
        for (const char* media : {"sprites", "sounds"})
            std::filesystem::create_directory_symlink(engine::FindAssetsDir() / media,
                                                      assets_.Path() / media);
    }
    ~ClassScene() {
        runtime_->scene->Shutdown();
        runtime_.reset();
        engine::Log::ClearSinks();
    }
    ClassScene(const ClassScene&) = delete;
    ClassScene& operator=(const ClassScene&) = delete;

    // The component of type on a new object made from {"name": name, "components": {type: fields}}.
    engine::Component& Make(const engine::TypeInfo& type, const std::string& name,
                            const nlohmann::json& fields) {
        const std::string path = "Case/" + name;
        std::ofstream(assets_.Path() / "Case" / (name + ".json"))
            << nlohmann::json{{"name", name}, {"components", {{type.name(), fields}}}}.dump();
        const std::vector<engine::GameObject*> tops = loader_.Instantiate(*runtime_->scene, path);
        for (const auto& component : tops.at(0)->components()) {
            if (std::type_index(typeid(*component)) == type.type()) return *component;
        }
        throw std::runtime_error(type.name() + " is not on the object its template made");
    }

  private:
    engine::testing::TempDir data_;
    engine::testing::TempDir assets_;
    std::unique_ptr<engine::Runtime> runtime_;
    engine::TemplateLoader loader_{[this] {
        std::filesystem::create_directory(assets_.Path() / "Case");
        return assets_.Path();
    }()};
};

// Each field scene data may set, as inspect writes it.
nlohmann::json SettableFields(const engine::TypeInfo& type, const engine::Component& component) {
    nlohmann::json fields = nlohmann::json::object();
    for (const engine::FieldInfo* field : type.AllFields()) {
        if (field->readOnly || !field->read || !field->write) continue;
        engine::JsonWriter writer;
        field->write(component, writer);
        fields[field->name] = nlohmann::json::parse(writer.Take());
    }
    return fields;
}

// A value of the same kind that differs from value, or null where none can be made without knowing
// what the field accepts (texts may be names, objects and arrays have their own shapes).
nlohmann::json Changed(const nlohmann::json& value) {
    if (value.is_boolean()) return !value.get<bool>();
    return nullptr;
}

std::vector<const engine::TypeInfo*> ConcreteClasses() {
    std::vector<const engine::TypeInfo*> classes;
    for (const engine::TypeInfo* type : engine::TypeRegistry::Global().All()) {
        if (!type->abstract()) classes.push_back(type);
    }
    return classes;
}

TEST(EveryClass, IsMadeFromAMinimalTemplateAndItsFieldsSurviveARoundTrip) {
    const std::vector<const engine::TypeInfo*> classes = ConcreteClasses();
    ASSERT_GT(classes.size(), 50u) << "the engine's and the game's classes are registered";
    for (const engine::TypeInfo* type : classes) {
        SCOPED_TRACE(type->name());
        ClassScene scene;
        nlohmann::json defaults;
        try {
            defaults = SettableFields(*type, scene.Make(*type, "Minimal", nlohmann::json::object()));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "a template naming only the class fails: " << error.what();
            continue;
        }
        try {
            const nlohmann::json again = SettableFields(*type, scene.Make(*type, "Defaults", defaults));
            EXPECT_EQ(again, defaults);
            nlohmann::json changed = defaults;
            for (auto& [name, value] : changed.items()) {
                if (nlohmann::json other = Changed(value); !other.is_null()) value = other;
            }
            if (changed != defaults) {
                EXPECT_EQ(SettableFields(*type, scene.Make(*type, "Changed", changed)), changed);
            }
        } catch (const std::exception& error) {
            ADD_FAILURE() << "what inspect wrote does not read back: " << error.what();
        }
    }
}

TEST(EveryClass, RefusesItsPrivateFieldsInTemplates) {
    ClassScene scene;
    int refused = 0;
    for (const engine::TypeInfo* type : ConcreteClasses()) {
        for (const engine::FieldInfo* field : type->AllFields()) {
            if (!field->readOnly) continue;
            SCOPED_TRACE(type->name() + "." + field->name);
            try {
                scene.Make(*type, type->name() + "." + field->name, {{field->name, nullptr}});
                ADD_FAILURE() << "a private field was set from scene data";
            } catch (const engine::SceneDataError& error) {
                EXPECT_NE(std::string(error.what()).find("the field is read-only"), std::string::npos)
                    << error.what();
                ++refused;
            }
        }
    }
    EXPECT_GT(refused, 0) << "the game's classes have private fields";
}

}  // namespace
}  // namespace game::testing
