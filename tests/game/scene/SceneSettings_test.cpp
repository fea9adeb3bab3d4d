// assets/scene.json lists every tunable of the scenes: neither the game's start-up (with its store page)
// nor the demo's reads a setting it lacks; and the platform managers of the scene data still take the
// run's overrides.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/GameManager.h"
#include "game/demo/DemoScene.h"
#include "game/platform/FirebaseAnalyticsManager.h"
#include "game/platform/FirebaseManager.h"
#include "game/platform/FirebaseMessagingManager.h"
#include "game/platform/JarLoader.h"
#include "game/scene/GameInstall.h"
#include "tests/engine/io/TempDir.h"

#include <functional>
#include <string>
#include <vector>

namespace game {
namespace {

TEST(SceneSettings, EveryKeyReadAtStartUpIsInTheScenesFile) {
    for (const bool game : {true, false}) {
        SCOPED_TRACE(game ? "game" : "demo");
        // A new data directory for each round keeps files saved by the game from affecting the
        // demo.
        engine::testing::TempDir dir;
        engine::RuntimeConfig config;
        config.headless = true;
        config.dataDir = dir.Path();
        {
            // The inner block destroys the runtime before the log sinks are cleared and before the
            // directory object goes away.
            auto rt = engine::CreateRuntime(config);
            Install(*rt->scene, *rt->settings);
            if (game) {
                rt->scene->services().Get<engine::TemplateLoader>()->Instantiate(*rt->scene, "Scenes/Game");
            } else {
                demo::BuildDemoScene(*rt->scene);
            }
            rt->scene->Start();
            // Some settings may be read only once frames run, so start-up is followed by 120 of
            // them.
            for (int i = 0; i < 120; ++i) rt->scene->RunFrame();
            if (game) {
                // A match at position 0 means the address begins with this text.
                EXPECT_EQ(GameManager::Instance->StorePageUrl().rfind("https://play.google.com/", 0), 0u);
            }
            // Compared with an empty list, rather than tested for emptiness, so that a failure
            // prints the missing keys.
            EXPECT_EQ(rt->settings->AbsentReads(), std::vector<std::string>{})
                << "add these keys to assets/scene.json with their defaults";
            EXPECT_TRUE(rt->settings->UnknownKeys().empty());
            rt->scene->Shutdown();
        }
        engine::Log::ClearSinks();
    }
}

// The game scene built with the overrides, started and run for a second; then check(scene).
void RunGame(const std::vector<std::string>& overrides, const std::function<void(engine::Scene&)>& check) {
    engine::testing::TempDir dir;
    engine::RuntimeConfig config;
    config.headless = true;
    config.dataDir = dir.Path();
    config.settingOverrides = overrides;
    {
        auto rt = engine::CreateRuntime(config);
        Install(*rt->scene, *rt->settings);
        rt->scene->services().Get<engine::TemplateLoader>()->Instantiate(*rt->scene, "Scenes/Game");
        rt->scene->Start();
        for (int i = 0; i < 60; ++i) rt->scene->RunFrame();
        check(*rt->scene);
        rt->scene->Shutdown();
    }
    engine::Log::ClearSinks();
}

TEST(SceneSettings, ThePlatformManagersAreSceneObjectsThatTakeTheRunsOverrides) {
    RunGame({}, [](engine::Scene& scene) {
        engine::GameObject* bootstrap = scene.FindByPath("Platform/FirebaseManager");
        ASSERT_NE(bootstrap, nullptr);
        EXPECT_EQ(FirebaseManager::instance.Get(), bootstrap->GetComponent<FirebaseManager>());
        // Added by the bootstrap as it wakes, beside it.
        EXPECT_NE(bootstrap->GetComponent<FirebaseAnalyticsManager>(), nullptr);
        EXPECT_NE(bootstrap->GetComponent<FirebaseMessagingManager>(), nullptr);
        EXPECT_FALSE(FirebaseManager::instance->debugMode);
        EXPECT_EQ(FirebaseManager::instance->uniqueGameIdentifier, "unique_game_id");
        // The ad manager asked the bridge for the density as it woke: the scene's bridge answered, and
        // no second one was made.
        EXPECT_NE(scene.FindByPath("Platform/JarLoaderObj"), nullptr);
        EXPECT_TRUE(JarLoader::ScriptReady && JarLoader::ScriptInitialised);
        EXPECT_EQ(scene.FindByPath("JarLoaderObj"), nullptr);
        EXPECT_FALSE(JarLoader::LoggingEnabled);
    });
    RunGame({"analytics.debugMode=true", "analytics.uniqueGameIdentifier=com.zandel.drive",
             "android.bridgeLogging=true"},
            [](engine::Scene&) {
                EXPECT_TRUE(FirebaseManager::instance->debugMode);
                EXPECT_EQ(FirebaseManager::instance->GetPathFriendlyIdentifier(), "com_zandel_drive");
                EXPECT_TRUE(JarLoader::LoggingEnabled);
            });
}

}  // namespace
}  // namespace game
