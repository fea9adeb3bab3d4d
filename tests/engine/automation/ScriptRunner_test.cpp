// The Lua runner: values cross between Lua and JSON intact, verbs report bad calls with the script line,
// and the waiting built-ins run the scene as documented.
#include "engine/automation/ScriptRunner.h"
#include "engine/automation/AutomationError.h"
#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/CoreAutomation.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/io/MemoryPreferences.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <thread>

namespace engine {
namespace {

// Gives each test a scene on a virtual clock and an empty verb registry. Run builds a new runner
// for every call but keeps the scene, so frame counts, registered verbs and a quit carry over from
// one Run to the next until Reset.
class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() { Reset(); }
    // A new scene and registry.
    void Reset() {
        // The scene takes ownership of the clock; the raw pointer kept beside it is what Run
        // passes to the runner, and it is valid only as long as this scene lives. Both are
        // therefore replaced together.
        auto c = std::make_unique<VirtualClock>();
        clock = c.get();
        scene = std::make_unique<Scene>(std::move(c));
        // Preferences held in memory keep the scripts' prefs calls off the disk and let a test
        // read back what they stored.
        scene->services().Set<Preferences>(std::make_shared<MemoryPreferences>());
        // Verbs may capture the old scene, so they are dropped with it; a test that calls Reset
        // must register its verbs again.
        registry = AutomationRegistry();
    }
    // The chunk name "test.lua" is the prefix that error messages carry, and the tests look for it
    // together with the line number.
    ScriptResult Run(const std::string& code, ScriptOptions options = {}) {
        ScriptRunner runner(*scene, *clock, registry, std::move(options));
        return runner.RunString(code, "test.lua");
    }
    // The script fails at line `line` with a message that holds `text`.
    void ExpectFailure(const std::string& code, int line, const std::string& text) {
        const auto r = Run(code);
        EXPECT_EQ(r.exitCode, 1) << code;
        EXPECT_NE(r.message.find("test.lua:" + std::to_string(line) + ":"), std::string::npos) << r.message;
        EXPECT_NE(r.message.find(text), std::string::npos) << r.message;
    }
    VirtualClock* clock = nullptr;
    std::unique_ptr<Scene> scene;
    AutomationRegistry registry;
};

TEST_F(ScriptRunnerTest, ValuesRoundTripBetweenLuaAndJson) {
    nlohmann::json seen;
    // A verb receives its arguments as one JSON array. Keeping a copy in seen checks the way from
    // Lua to JSON, and returning args[0] sends the same table back for the checks inside the
    // script.
    registry.AddVerb("echo", "echo(...)", [&](const nlohmann::json& args) {
        seen = args;
        return args[0];
    });
    // 12.5 must come back as a float and 3 as a Lua integer, which is why the script asks
    // math.type and does not just compare. Lists become JSON arrays and keyed tables objects, also
    // when nested.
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
    // 6 frames plus 0.5 * 60 = 30 give frame 36. The 0.25 s timeout adds about 15 more, to around
    // 51, so frame 60 is still ahead for the last wait and well within its 5 s. The 1e-9 allows
    // for rounding in the summed frame times.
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
    // The verb ignores its argument: the error has to come from converting the table, before the
    // verb's body runs.
    registry.AddVerb("take", "take(v)", [](const nlohmann::json&) -> nlohmann::json { return nullptr; });
    struct Case {
        const char* code;
        const char* message;
    };
    // A cycle has no end, 100 nested tables do but are still too deep, and the doubled table is 31
    // levels deep and must fail on its number of values instead. A depth check alone would let
    // that last one grow until memory ran out.
    const Case cases[] = {
        {"local t = {}\nt.self = t\ntake(t)\n", "nests deeper"},
        {"local t, c = {}, nil\nc = t for i = 1, 100 do c.x = {} c = c.x end\ntake(t)\n", "nests deeper"},
        // Not deep, but read once per path to the innermost table: 2^30 values.
        {"local t = {}\nfor i = 1, 30 do t = {t, t} end\ntake(t)\n", "more than 1048576 values"},
    };
    for (const Case& c : cases) {
        const auto r = Run(c.code);
        EXPECT_EQ(r.exitCode, 1) << c.code;
        EXPECT_NE(r.message.find(c.message), std::string::npos) << r.message;
        EXPECT_NE(r.message.find("test.lua:3:"), std::string::npos) << r.message;
    }
}

// Throws a plain C++ exception, not an AutomationError, from inside the third frame.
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
    // A failed expect gives exit code 1, so exit code 0 shows that the last line did not run. The
    // frame count stays at 2 because quitting runs no further frame.
    const auto r = Run("frames(2)\nquit()\nexpect(false, 'never reached')\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(scene->time().frameCount(), 2);
}

// Quits from game code during the third frame, not through a verb the script calls.
class QuitAtFrame : public Component {
  public:
    void Update() override {
        if (time().frameCount() == 3) scene().Quit();
    }
};

// Whatever catches errors in the script, quitting ends it at once, successfully.
TEST_F(ScriptRunnerTest, QuitInsidePcallStillEndsTheScript) {
    // Each script puts quit behind something that catches Lua errors: pcall, xpcall with a
    // handler, a function that runs a frame first, a coroutine and a nested pcall. If quitting
    // could be swallowed like an ordinary error, the expect on the second line would run and give
    // exit code 1.
    const char* scripts[] = {
        "pcall(quit)\nexpect(false, 'never reached')\n",
        "xpcall(quit, function(e) return e end)\nexpect(false, 'never reached')\n",
        "pcall(function() frames(1) quit() end)\nexpect(false, 'never reached')\n",
        "coroutine.resume(coroutine.create(quit))\nexpect(false, 'never reached')\n",
        "pcall(pcall, quit)\nexpect(false, 'never reached')\n",
    };
    for (const char* code : scripts) {
        // The script before has already quit its scene, so each one needs a new scene, and then
        // the core verbs registered on it.
        Reset();
        RegisterCoreAutomation(*scene, registry);
        const auto r = Run(code);
        EXPECT_EQ(r.exitCode, 0) << code << r.message;
    }
}

TEST_F(ScriptRunnerTest, TheGameQuittingInsidePcallEndsTheScriptAfterThatFrame) {
    scene->CreateObject("quitter").AddComponent<QuitAtFrame>();
    // The loop has no exit of its own and pcall hides errors, so the test finishes only because
    // the runner notices the quit after frame 3.
    const auto r = Run("while true do pcall(frames, 1) end\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(scene->time().frameCount(), 3);
    // The same scene, already quit, with a new runner: the quit belongs to the scene, so the
    // script still ends before its second line.
    const auto after = Run("frames(2)\nexpect(false, 'the quit came in the last frame of frames(3)')\n");
    EXPECT_EQ(after.exitCode, 0) << after.message;
}

// A script that never ends stops at the run's frame limit, its own frames and its verbs' counted, even
// when it catches the error.
TEST_F(ScriptRunnerTest, TheFrameLimitStopsAScriptThatRunsOn) {
    // Runs two frames in one call, so the limit can fall in the middle of a verb.
    registry.AddVerb("step2", "step2()", [this](const nlohmann::json&) -> nlohmann::json {
        registry.RunFrame(*scene);
        registry.RunFrame(*scene);
        return nullptr;
    });
    const char* scripts[] = {
        "frames(1)\nwhile true do frames(1) end\n",
        "frames(1)\nwhile true do pcall(frames, 7) end\n",
        "frames(1)\nwhile true do step2() end\n",
        "frames(1)\nwhile true do pcall(step2) end\n",
        "frames(1)\nwait_until(function() return false end, 1e5)\n",
    };
    for (const char* code : scripts) {
        // The scene is shared by all the scripts and its count runs on, so the frames of one run
        // are the difference.
        const auto before = scene->time().frameCount();
        // The empty first option leaves the frame driver unset; 100 is the frame limit.
        const auto r = Run(code, ScriptOptions{{}, 100});
        EXPECT_EQ(r.exitCode, 1) << code;
        EXPECT_NE(r.message.find("test.lua:2: frame limit reached: the script was stopped after 100 frames"),
                  std::string::npos)
            << r.message;
        EXPECT_EQ(scene->time().frameCount() - before, 100) << code;
    }
    EXPECT_EQ(Run("frames(100)\n", ScriptOptions{{}, 100}).exitCode, 0) << "the limit itself is allowed";
}

TEST_F(ScriptRunnerTest, FramesComeFromTheGivenDriverForBuiltinsAndVerbs) {
    int driven = 0;
    registry.AddVerb("step", "step()", [this](const nlohmann::json&) -> nlohmann::json {
        registry.RunFrame(*scene);
        return nullptr;
    });
    // The driver replaces the scene's own stepping, so it has to call RunFrame itself or time
    // would stand still.
    const auto r = Run("frames(3)\nstep()\nseconds(0.05)\n", ScriptOptions{[&] {
                           ++driven;
                           scene->RunFrame();
                       }});
    EXPECT_EQ(r.exitCode, 0) << r.message;
    // frames(3) gives 3, the verb's registry.RunFrame gives 1, and 0.05 s at 60 frames a second
    // gives 3.
    EXPECT_EQ(driven, 3 + 1 + 3);
    EXPECT_FALSE(registry.frameDriver()) << "the runner gives the registry's driver back";
}

// A frame that blocks shows in state().loop, whoever ran it (a built-in or a verb), though the virtual
// clock moved by one frame only; each read starts the measure again.
TEST_F(ScriptRunnerTest, TheLongestFrameSinceTheLastReadIsReported) {
    int frame = 0;
    registry.AddVerb("step", "step()", [this](const nlohmann::json&) -> nlohmann::json {
        registry.RunFrame(*scene);
        return nullptr;
    });
    const auto r = Run(R"(
        frames(1)
        expect(state().loop.longest_frame_ms >= 40, "the blocked frame")
        expect(state().loop.longest_frame_ms == 0, "no frame since the last read")
        frames(1)
        step()
        expect(state().loop.longest_frame_ms >= 40, "the verb's blocked frame")
    )",
                       ScriptOptions{[&] {
                           // Frames 1 and 3 block and frame 2 does not. Frame 3 is the one the
                           // verb runs, so the last check passes only if a verb's frames are
                           // measured as well. The sleep lasts at least 40 ms, which makes the
                           // lower bound reliable on a slow machine too.
                           if (++frame != 2) std::this_thread::sleep_for(std::chrono::milliseconds(40));
                           scene->RunFrame();
                       }});
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

// Waits, frame counts and the time scale refuse values that would hang the run or wrap around, and
// say what they got.
TEST_F(ScriptRunnerTest, WaitsAndTheTimeScaleRefuseValuesThatWouldHang) {
    RegisterCoreAutomation(*scene, registry);
    struct Case {
        const char* code;
        const char* message;
    };
    // The first message stops after "got " because the text printed for a NaN differs between
    // platforms. Whole numbers beyond 32 bits must appear in full, as -5000000000 does, which
    // shows that they were checked before any narrowing. 2.5 is refused, not rounded.
    const Case cases[] = {
        {"wait_until(function() return false end, 0/0)",
         "wait_until(fn[, timeout_s]): argument 2 'timeout_s': expected a finite number from 0 to 1000000, "
         "got "},
        {"wait_until(function() return false end, -1)",
         "argument 2 'timeout_s': expected a finite number from"},
        {"wait_until(function() return false end, math.huge)", "got inf"},
        {"wait_until(true)", "wait_until(fn[, timeout_s]): argument 1 'fn': expected a function, got true"},
        {"seconds(0/0)", "seconds(s): argument 1 's': expected a finite number from 0 to 1000000"},
        {"seconds(-1)", "seconds(s): argument 1 's': expected a finite number from 0 to 1000000, got -1"},
        {"frames(-5e9)",
         "frames(n): argument 1 'n': expected an integer from 0 to 100000000, got -5000000000"},
        {"frames(1e12)", "got 1000000000000"},
        {"frames(2.5)", "frames(n): argument 1 'n': expected an integer from 0 to 100000000, got 2.5"},
        {"set_time_scale(math.huge)",
         "set_time_scale(scale): argument 1 'scale': expected a finite number from 0 "
         "to 100, got inf"},
        {"set_time_scale(0/0)", "argument 1 'scale': expected a finite number from 0 to 100"},
        {"set_time_scale(-1)", "got -1"},
        {"set_time_scale(101)", "got 101"},
    };
    for (const Case& c : cases) ExpectFailure(std::string("frames(1)\n") + c.code + "\n", 2, c.message);
    // Both ends of the scale's range, 100 and 0, are accepted, as is a wait of 0 seconds. The
    // scale goes back to 1 before that wait, and the check below confirms that the last call won.
    const auto r = Run("set_time_scale(100)\nset_time_scale(0)\nset_time_scale(1)\nseconds(0)\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(scene->time().timeScale(), 1.0f);
}

// Keys and values are Lua strings with their length: a NUL inside a key is refused (it would have
// cut the key short and overwritten another), a NUL inside a value is kept.
TEST_F(ScriptRunnerTest, PreferencesKeepNulBytesInValuesAndRefuseThemInKeys) {
    // In the raw string, \0 reaches Lua as an escape and becomes a real NUL there. The error text
    // is matched as a Lua pattern, hence %( and %), and it shows the NUL as a visible backslash
    // and 0. 5e9 does not fit a 32-bit signed integer and must be refused, not wrapped.
    const auto r = Run(R"(
        prefs_set("a", "first")
        local ok, err = pcall(prefs_set, "a\0b", "second")
        expect(not ok and err:find("prefs_set%(key, value%): argument 1 'key': expected a string without NUL "
                                   .. "bytes, got 'a\\0b'"), tostring(err))
        expect(not pcall(prefs_get, "a\0b") and not pcall(prefs_delete, "a\0b"), "reads and deletes too")
        expect(prefs_get("a") == "first", "the stored 'a' is untouched")
        prefs_set("v", "x\0y")
        expect(prefs_get("v") == "x\0y" and #prefs_get("v") == 3, "the value keeps its NUL")
        local big, err2 = pcall(prefs_set, "n", 5e9)
        expect(not big and err2:find("expected an integer <= 2147483647, got 5000000000"), err2)
    )");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(scene->services().Get<Preferences>()->GetString("a"), "first");
    // The explicit length 3 is needed: built from the literal alone, the string would end at the
    // NUL and hold just "x".
    EXPECT_EQ(scene->services().Get<Preferences>()->GetString("v"), std::string("x\0y", 3));
}

}  // namespace
}  // namespace engine
