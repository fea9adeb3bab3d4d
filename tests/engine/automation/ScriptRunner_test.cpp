// The Lua runner: values cross between Lua and JSON intact, verbs report bad calls with the script line,
// and the waiting built-ins run the scene as documented.
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() {
        auto c = std::make_unique<VirtualClock>();
        clock = c.get();
        scene = std::make_unique<Scene>(std::move(c));
        scene->services().Set<Preferences>(std::make_shared<MemoryPreferences>());
    }
    ScriptResult Run(const std::string& code) {
        ScriptRunner runner(*scene, *clock, registry);
        return runner.RunString(code, "test.lua");
    }
    VirtualClock* clock = nullptr;
    std::unique_ptr<Scene> scene;
    AutomationRegistry registry;
};

TEST_F(ScriptRunnerTest, ValuesRoundTripBetweenLuaAndJson) {
    nlohmann::json seen;
    registry.AddVerb("echo", "echo(...)", [&](const nlohmann::json& args) {
        seen = args;
        return args[0];
    });
    const auto r = Run(R"(
        local v = echo({name = "car", speed = 12.5, gear = 3, tags = {"a", "b"}, on = true, nested = {x = {1, 2}}})
        expect(v.name == "car" and v.speed == 12.5 and v.gear == 3 and math.type(v.gear) == "integer", "scalars")
        expect(#v.tags == 2 and v.tags[2] == "b" and v.on == true and v.nested.x[2] == 2, "tables")
    )");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(seen[0]["tags"], nlohmann::json::array({"a", "b"}));
    EXPECT_EQ(seen[0]["nested"]["x"], nlohmann::json::array({1, 2}));
}

TEST_F(ScriptRunnerTest, AFailingVerbStopsTheScriptAtItsLine) {
    registry.AddVerb("tap", "tap(path)", [](const nlohmann::json&) -> nlohmann::json {
        throw AutomationError("no object at path Canvas/Nope");
    });
    const auto r = Run("frames(1)\n\ntap('Canvas/Nope')\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.lua:3:"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("no object at path Canvas/Nope"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, WaitingBuiltinsRunTheScene) {
    const auto r = Run(R"(
        frames(6)
        expect(state().frame == 6, "frames(6) runs six frames")
        seconds(0.5)
        expect(state().frame == 36, "half a second is thirty frames at 60 per second")
        local t0 = state().time
        expect(wait_until(function() return false end, 0.25) == false, "a condition that never holds times out")
        expect(state().time - t0 >= 0.25 - 1e-9, "after the timeout")
        expect(wait_until(function() return state().frame >= 60 end, 5), "a condition that comes true")
        expect(state().frame == 60, "stops as soon as it holds")
    )");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST_F(ScriptRunnerTest, SyntaxErrorsAndBadArgumentsNameTheLine) {
    auto r = Run("frames(1)\nthis is not lua\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.lua:2:"), std::string::npos) << r.message;
    r = Run("frames(-1)\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.lua:1:"), std::string::npos) << r.message;
    r = Run("prefs_set('k', {})\n");
    EXPECT_NE(r.message.find("string or an integer"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, CyclicOrDeepTablesAreAnErrorNotACrash) {
    registry.AddVerb("take", "take(v)", [](const nlohmann::json&) -> nlohmann::json { return nullptr; });
    const char* cases[] = {
        "local t = {}\nt.self = t\ntake(t)\n",
        "local t, c = {}, nil\nc = t for i = 1, 100 do c.x = {} c = c.x end\ntake(t)\n",
    };
    for (const char* code : cases) {
        const auto r = Run(code);
        EXPECT_EQ(r.exitCode, 1) << code;
        EXPECT_NE(r.message.find("nests deeper"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("test.lua:3:"), std::string::npos) << r.message;
    }
}

class Thrower : public Component {
public:
    void Update() override {
        if (time().frameCount() == 3) throw std::runtime_error("setting 'x' is not a number");
    }
};

TEST_F(ScriptRunnerTest, AnExceptionInAFrameStopsTheScriptWithItsMessageAndLine) {
    scene->CreateObject("thrower").AddComponent<Thrower>();
    const auto r = Run("frames(1)\nframes(5)\n");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.message.find("test.lua:2:"), std::string::npos) << r.message;
    EXPECT_NE(r.message.find("setting 'x' is not a number"), std::string::npos) << r.message;
}

TEST_F(ScriptRunnerTest, QuitEndsTheScriptSuccessfully) {
    registry.AddVerb("quit", "quit()", [this](const nlohmann::json&) -> nlohmann::json {
        scene->Quit();
        return nullptr;
    });
    const auto r = Run("frames(2)\nquit()\nexpect(false, 'never reached')\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(scene->time().frameCount(), 2);
}

}  // namespace
}  // namespace engine
