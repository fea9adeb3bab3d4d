// Routines and time under automation scripts: each script in scripts/ runs headless on the virtual clock
// against a fresh runtime whose scene has the routine probe (RoutineProbe.h) and its verbs.
#include "engine/automation/ScriptRunner.h"
#include "engine/runtime/Runtime.h"
#include "tests/engine/io/TempDir.h"
#include "tests/engine/runtime/RoutineProbe.h"

#include <gtest/gtest.h>

namespace engine::test {
namespace {

class RoutineScripts : public ::testing::TestWithParam<const char*> {};

TEST_P(RoutineScripts, Pass) {
    testing::TempDir data;
    RuntimeConfig config;
    config.headless = true;
    config.dataDir = data.Path();
    auto rt = CreateRuntime(config);
    AddRoutineProbe(*rt->scene, *rt->automation);
    ScriptRunner runner(*rt->scene, *rt->virtualClock, *rt->automation);
    const ScriptResult result =
        runner.RunFile(std::filesystem::path(CD_ROUTINE_SCRIPTS) / (std::string(GetParam()) + ".lua"));
    EXPECT_EQ(result.exitCode, 0) << result.message;
    rt->scene->Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Scripts, RoutineScripts,
                         ::testing::Values("awaiters", "routine_deactivated", "time_scale"),
                         [](const auto& script) { return std::string(script.param); });

}  // namespace
}  // namespace engine::test
