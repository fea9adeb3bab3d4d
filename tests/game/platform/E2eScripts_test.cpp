// Runs the platform's end-to-end scripts (tests/e2e/analytics.lua, bridge_fallback.lua) against a
// headless scene set up as the game sets up its platform services, with the "--set key=value" settings
// of each script's "-- args:" header line.
#include "PlatformFixture.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/ScriptRunner.h"
#include "game/platform/PlatformAutomation.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace game {
namespace {

std::vector<std::string> HeaderSettings(const std::filesystem::path& script) {
    std::vector<std::string> out;
    std::ifstream in(script);
    for (std::string line; std::getline(in, line) && line.rfind("--", 0) == 0;) {
        if (line.rfind("-- args: ", 0) != 0) continue;
        std::istringstream words(line.substr(9));
        for (std::string word; words >> word;) {
            if (word == "--set" && words >> word) out.push_back(word);
        }
    }
    return out;
}

TEST(E2eScripts, PlatformScriptsPass) {
    for (const char* name : {"analytics.lua", "bridge_fallback.lua"}) {
        const std::filesystem::path script = std::filesystem::path(CD_SOURCE_DIR) / "tests" / "e2e" / name;
        testing::PlatformSceneOptions options;
        options.settings = {"analytics.dependencyDelay=0.5"};  // the game's default, not the fixture's
        for (auto& s : HeaderSettings(script)) options.settings.push_back(s);
        testing::PlatformScene s(options);
        engine::AutomationRegistry registry;
        RegisterPlatformAutomation(s.scene, registry);
        s.Frames(1);  // the app may run a frame before the script starts
        engine::ScriptRunner runner(s.scene, static_cast<engine::VirtualClock&>(s.scene.clock()), registry);
        const engine::ScriptResult result = runner.RunFile(script);
        EXPECT_EQ(result.exitCode, 0) << name << ": " << result.message;
    }
}

}  // namespace
}  // namespace game
