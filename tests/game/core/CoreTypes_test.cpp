// The core managers as scene data and scripts see them: fields set by templates, the live records shown
// but not settable, and the public operations called by name.
#include "tests/game/core/CoreFixture.h"

#include "engine/audio/AudioSystem.h"
#include "engine/scenedata/Call.h"
#include "engine/scenedata/ComponentType.h"
#include "engine/scenedata/SceneDataError.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/SoundManager.h"
#include "tests/engine/io/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace game {
namespace {

using ::testing::HasSubstr;

// Drives the scene-data layer against a live core scene, from JSON text in to JSON text or stored
// preferences out. Load writes a template into a temporary folder, instantiates it and turns a
// loading failure into text that a test can match. Inspect goes the other way and serialises a
// component through its registered fields. The audio system is installed in the constructor, so it
// is in place before a template creates a SoundManager.
class CoreTypesTest : public ::testing::Test {
  protected:
    CoreTypesTest() : loader(assets.Path()) { engine::AudioSystem::Install(core.scene); }

    // The problems of the template, or "" when it loaded into scene.
    std::string Load(const std::string& text, engine::Scene& scene) {
        // A new file each time: the loader keeps what it has read.
        const std::string assetPath = "Game/Managers-" + std::to_string(++loads);
        std::filesystem::create_directories(assets.Path() / "Game");
        // The temporary stream closes at the end of this statement, which flushes the text to disk
        // before the loader opens the file.
        std::ofstream(assets.Path() / (assetPath + ".json")) << text;
        try {
            loader.Instantiate(scene, assetPath);
        } catch (const engine::SceneDataError& error) {
            return error.what();
        }
        return "";
    }

    // Fields come out in the order AllFields gives them, and the expected strings depend on that
    // order. Fields that a template may not set, such as settings, are written too.
    std::string Inspect(const engine::Component& component) {
        const engine::TypeInfo* type = engine::TypeRegistry::Global().Of(component);
        engine::JsonWriter writer;
        writer.BeginObject();
        for (const engine::FieldInfo* field : type->AllFields()) {
            writer.Key(field->name);
            field->write(component, writer);
        }
        writer.EndObject();
        return writer.Take();
    }

    testing::CoreScene core;
    // Declared before loader because members are initialised in declaration order and loader is
    // built from this path.
    engine::testing::TempDir assets;
    engine::TemplateLoader loader;
    int loads = 0;
};

TEST_F(CoreTypesTest, OperationsRunByNameOnTheLiveInstances) {
    engine::InvokeOperation(core.scene, "SaveDataManager.SaveData", nullptr, {});
    EXPECT_TRUE(core.prefs->inner.HasKey("ProgressData"));
    // The first argument is an enum in C++; by name it is passed as the enumerator's text.
    engine::InvokeOperation(core.scene, "SaveDataManager.SaveStringToPrefs", nullptr,
                            {std::string("SettingsData"), std::string("")});
    // The "?" fallback tells a stored empty string from a key that was never written.
    EXPECT_EQ(core.prefs->inner.GetString("SettingsData", "?"), "");

    ASSERT_EQ(Load(R"({"name": "Sound", "components": {"SoundManager": {}}})", core.scene), "");
    engine::InvokeOperation(core.scene, "SoundManager.PlaySoundWithoutQueue", nullptr,
                            {std::string("Triumphant"), 1.0, false});
    engine::InvokeOperation(core.scene, "SoundManager.AddSoundToQueue", nullptr,
                            {std::string("MainMenu"), 1.0, true});
    // Both calls leave their clip in _audioQueue, in call order. No frame has run since, and
    // _currentAudio is still null.
    EXPECT_EQ(Inspect(*SoundManager::Instance.Get()),
              R"({"mainMenu":"Sound/mainMenu","carBroken":"Sound/carBroken","triumphant":"Sound/triumphant",)"
              R"("_currentAudio":null,"_audioQueue":["Sound/triumphant","Sound/mainMenu"]})");
    EXPECT_THROW(
        engine::InvokeOperation(core.scene, "SoundManager.PlaySound", nullptr, {std::string("Horn")}),
        engine::OperationError);
}

TEST_F(CoreTypesTest, InspectShowsTheLiveRecordsWithEnumNames) {
    core.store->settings.inputMethod = SettingsData::InputMethod::Tilt;
    core.store->progress.levelsStars = {2};
    // Enums appear here by name, while the saved text holds numbers: Tilt is "Tilt" here but 2 in
    // a stored record.
    EXPECT_EQ(
        Inspect(*core.store),
        R"({"ClearSavedData":false,"_lastSaveError":"","settings":{"inputMethod":"Tilt","inputsSize":"Medium",)"
        R"("isInputHandRight":true,"firstRatingPrompt":false,"firstRatingPromptAnswer":false,)"
        R"("secondRatingPrompt":false},"progress":{"totalLevels":20,"totalCash":0,"unlockedCars":[true,false,)"
        R"(false,false,false,false,false,false,false,false,false,false,false,false,false,false],)"
        R"("levelsStars":[2]}})");
}

TEST_F(CoreTypesTest, TemplatesSetTheSceneValuesButNotTheLiveRecords) {
    // Even an empty object is refused: naming the field is already the error.
    EXPECT_THAT(Load(R"({"name": "Store", "components": {"SaveDataManager": {"settings": {}}}})", core.scene),
                HasSubstr("SaveDataManager.settings"));

    // The only store of a scene, from a template with ClearSavedData: it wipes the keys as it wakes.
    core.scene.Destroy(core.store->gameObject());
    // The destruction takes effect with the frame. Without it the first store would still be the
    // instance and the new one would remove itself.
    core.scene.RunFrame();
    ASSERT_EQ(SaveDataManager::Instance.Get(), nullptr);
    core.prefs->inner.SetString("firebase_user_id", "1234");
    ASSERT_EQ(
        Load(R"({"name": "Store", "components": {"SaveDataManager": {"ClearSavedData": true}}})", core.scene),
        "");
    ASSERT_NE(SaveDataManager::Instance.Get(), nullptr);
    EXPECT_TRUE(SaveDataManager::Instance->ClearSavedData);
    EXPECT_FALSE(core.prefs->inner.HasKey("firebase_user_id"));
    // The key is back because the wipe is followed by a save of the defaults.
    EXPECT_TRUE(core.prefs->inner.HasKey("ProgressData"));
}

}  // namespace
}  // namespace game
