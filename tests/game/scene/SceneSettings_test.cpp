// assets/scene.json lists every tunable of the scene: the demo's start-up reads no setting it lacks.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Settings.h"
#include "engine/runtime/Runtime.h"
#include "game/demo/DemoScene.h"
#include "game/scene/GameInstall.h"
#include "tests/engine/io/TempDir.h"

namespace game {
namespace {

TEST(SceneSettings, EveryKeyReadAtStartUpIsInTheScenesFile) {
    engine::testing::TempDir dir;
    engine::RuntimeConfig config;
    config.headless = true;
    config.dataDir = dir.Path();
    {
        auto rt = engine::CreateRuntime(config);
        Install(*rt->scene, *rt->settings);
        demo::BuildDemoScene(*rt->scene, *rt->automation);
        rt->scene->Start();
        for (int i = 0; i < 120; ++i) rt->scene->RunFrame();
        EXPECT_EQ(rt->settings->AbsentReads(), std::vector<std::string>{})
            << "add these keys to assets/scene.json with their defaults";
        EXPECT_TRUE(rt->settings->UnknownKeys().empty());
        rt->scene->Shutdown();
    }
    engine::Log::ClearSinks();
}

}  // namespace
}  // namespace game
