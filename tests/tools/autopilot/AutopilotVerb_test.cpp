// autopilot(options) in a script: drives a level to its end and returns the result; a wrong option
// stops the script naming it.
#include "tools/autopilot/AutopilotAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/runtime/Runtime.h"
#include "tools/autopilot/LevelRun.h"

#include <gtest/gtest.h>

namespace autopilot {
namespace {

// Runs Lua snippets against a headless game and checks the exit code and message that come back.
// RunScript makes a new game for each snippet, installs the autopilot verb in its scene and gives
// the scene, clock and automation registry to a script runner. Most checks therefore sit inside
// the scripts, where a failed expect ends up as a non-zero exit code. No level or autopilot state
// carries over from one snippet to the next.
engine::ScriptResult RunScript(const std::string& code) {
    HeadlessGame game;
    engine::Runtime& rt = game.runtime();
    Install(*rt.scene);
    engine::ScriptRunner runner(*rt.scene, *rt.virtualClock, *rt.automation);
    return runner.RunString(code, "test.lua");
}

TEST(AutopilotVerb, DrivesALevelAndReturnsTheResult) {
    const auto r = RunScript(R"(
        expect(state().autopilot.present == false, "no autopilot before the first call")
        local result = autopilot({level = 1, collect = "route"})
        expect(result.completed, "level 1 finished: " .. tostring(result.reason))
        expect(result.level == 1 and result.stars >= 1, "stars " .. tostring(result.stars))
        expect(result.gates.passed == result.gates.total, "every gate")
        local s = state().autopilot
        expect(s.present and not s.running and s.phase == "done", "the section keeps the last run")
        expect(state().screens.current == "levelCompletedScreen", "the results show: " .. state().screens.current)
    )");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST(AutopilotVerb, StartsWithoutWaitingAndReportsWhileItDrives) {
    // The script starts level 1 itself and waits for it, because a call without a level option
    // drives the level being played. After the first 120 frames it polls up to 120 times, 60
    // frames apart, so the drive has at most 7200 more frames to end.
    const auto r = RunScript(R"(
        invoke("LevelManager.SetLevel", 1, false)
        expect(wait_until(function() return state().level.isLevelInProgress end, 10), "level 1 loads")
        autopilot({wait = false})
        frames(120)
        local s = state().autopilot
        expect(s.running and s.phase == "driving" and s.waypoints > 0, "driving: " .. tostring(s.phase))
        for _ = 1, 120 do  -- a second at a time: the whole state each frame would cost more than the drive
          if not state().autopilot.running then break end
          frames(60)
        end
        expect(state().autopilot.result.completed, "and finishes")
    )");
    EXPECT_EQ(r.exitCode, 0) << r.message;
}

TEST(AutopilotVerb, RefusesBadOptions) {
    struct Case {
        const char* call;
        const char* says;
    };
    // The last call has no wrong option: it fails because the new game has not started a level.
    for (const Case c : {Case{"autopilot({colect = 'all'})", "unknown option colect"},
                         Case{"autopilot({level = 1, collect = 'some'})", "collect must be"},
                         Case{"autopilot({level = 0})", "level must be"},
                         Case{"autopilot()", "no level is being played"}}) {
        const auto r = RunScript(c.call);
        EXPECT_EQ(r.exitCode, 1) << c.call;
        EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
    }
}

}  // namespace
}  // namespace autopilot
