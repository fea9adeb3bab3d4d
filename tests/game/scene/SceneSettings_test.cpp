// assets/scene.json lists every tunable of the scenes: neither the game's start-up (with its store page)
// nor the demo's reads a setting it lacks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/runtime/Runtime.h"
#include "engine/scenedata/TemplateLoader.h"
#include "game/core/GameManager.h"
#include "game/demo/DemoScene.h"
#include "game/scene/GameInstall.h"
#include "tests/engine/io/TempDir.h"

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

}  // namespace
}  // namespace game
