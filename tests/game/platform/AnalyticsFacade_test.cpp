// The facade's forms: what each sends, the reserved names (refused only with debugMode), and the calls
// that send nothing at all.
#include "PlatformFixture.h"

#include "game/platform/FirebaseAnalyticsManager.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace game {
namespace {

using testing::PlatformScene;
using Kind = sdk::ServiceCallKind;
using Analytics = FirebaseAnalyticsManager;

TEST(AnalyticsFacade, ReservedNamesAreRefusedOnlyWithDebugMode) {
    // The same four calls run with the check off and on, so any difference in the results comes
    // from debugMode.
    for (const bool debugMode : {false, true}) {
        PlatformScene s({.settings = {std::string("analytics.debugMode=") + (debugMode ? "true" : "false")}});
        ASSERT_TRUE(s.RunUntilReady());
        // Lets start-up finish sending its own app_open, which is why that event heads both lists
        // below.
        s.Frames(2);
        // Drops the lines logged during start-up, so the comparison below sees only what the four
        // calls write.
        PlatformScene::TakeLog();
        Analytics::LogEvent("error");
        // The name is brought to lower case with underscores before the check: "Session Start"
        // becomes session_start, which is reserved and is reported in that form.
        Analytics::LogEvent("Session Start", "p", "v");
        Analytics::SetUserProperty("first_open", "x");
        Analytics::LogScreen("error");  // screens are never checked

        const auto names = s.EventNames();
        const auto log = PlatformScene::TakeLog();
        if (debugMode) {
            EXPECT_EQ(names, (std::vector<std::string>{"app_open", "screen_view"}));
            EXPECT_TRUE(s.Calls(Kind::SetUserProperty).empty());
            EXPECT_EQ(
                log,
                (std::vector<std::string>{
                    "[error] error is reserved for internal use and cannot be used as an event name!",
                    "[error] session_start is reserved for internal use and cannot be used as an event name!",
                    "[error] first_open is reserved for internal use and cannot be used as an event name!"}));
        } else {
            EXPECT_EQ(names, (std::vector<std::string>{"app_open", "error", "session_start", "screen_view"}));
            // Without debugMode the reserved property first_open reaches the service like any
            // other.
            EXPECT_EQ(s.Calls(Kind::SetUserProperty).size(), 1u);
            EXPECT_TRUE(log.empty());
        }
    }
}

TEST(AnalyticsFacade, ObsoleteTwoArgumentFormAndEmptyNamesSendNothing) {
    // A delay of -1 holds the dependency check open, so a valid call would wait in the queue. The
    // queue length then shows whether a call was dropped at once.
    PlatformScene s({.settings = {"analytics.dependencyDelay=-1"}});
    s.Frames(1);
    PlatformScene::TakeLog();
    const std::string obsolete =
        "[error] Obsolete! Firebase event logging requires an event category, an event name within category "
        "and a "
        "value within the event name!";
    // Two strings pick the obsolete form, which logs an error and sends nothing. The calls after
    // it each have an empty name, label or value and are dropped without a message.
    Analytics::LogEvent("rate_promp_stars", "5");
    Analytics::LogEvent("", "label", "value");
    Analytics::LogEvent("event", "", std::int64_t{1});
    Analytics::LogEvent("event", "label", "");
    Analytics::SetUserProperty("name", "");
    Analytics::LogEvent("");
    EXPECT_EQ(FirebaseManager::QueueLength(), 0u);
    // A single line for six calls: the obsolete form is reported, the empty ones are not.
    EXPECT_EQ(PlatformScene::TakeLog(), (std::vector<std::string>{obsolete}));

    // Releases the held check, so the same rule can be tested on calls that would now go straight
    // to the service.
    s.service->SetDependencyOutcome(sdk::DependencyStatus::Available, 0.0);
    ASSERT_TRUE(s.RunUntilReady());
    s.Frames(2);
    PlatformScene::TakeLog();
    Analytics::LogEvent("developer_button", "prompt_triggered");
    Analytics::LogEvent("developer_button", "incorrect_password");
    // Two calls give two errors, so the message is repeated each time and not shown once per run.
    EXPECT_EQ(PlatformScene::TakeLog(), (std::vector<std::string>{obsolete, obsolete}));
    EXPECT_EQ(s.EventNames(), (std::vector<std::string>{"app_open"}));
}

TEST(AnalyticsFacade, EachFormReachesTheServiceWithItsParameterType) {
    PlatformScene s;
    ASSERT_TRUE(s.RunUntilReady());
    s.Frames(2);
    Analytics::LogEvent("reward_ad_load_failed", "error", 3);
    // Two to the power of 40 does not fit in 32 bits, so the value would change if it were
    // narrowed on the way.
    Analytics::LogEvent("big", "count", std::int64_t{1} << 40);
    // 0.25 is exact in binary, so the float widened to double can be compared for equality.
    Analytics::LogEvent("ratio", "value", 0.25f);
    // In this form only the event's name is normalised, to duz_click; the parameter's key and text
    // arrive as written.
    Analytics::LogEvent("Duz Click", {{"Slot Id", std::string("Keep As Given")}});
    Analytics::LogScreen("Garage Screen");
    Analytics::LogException(std::runtime_error("disk full"));
    Analytics::SetAnalyticsEnabled(false);
    Analytics::SetCrashlyticsEnabled(false);

    const auto events = s.Calls(Kind::LogEvent);
    // Six events: app_open from start-up at index 0, the four LogEvent calls and the screen view.
    // The exception goes to the crash service and is not among them.
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[1].parameters[0].value, sdk::ParameterValue(std::int64_t{3}));
    EXPECT_EQ(events[2].parameters[0].value, sdk::ParameterValue(std::int64_t{1} << 40));
    EXPECT_EQ(events[3].parameters[0].value, sdk::ParameterValue(0.25));
    EXPECT_EQ(events[4].name, "duz_click");
    EXPECT_EQ(events[4].parameters, (std::vector<sdk::Parameter>{{"Slot Id", std::string("Keep As Given")}}));
    EXPECT_EQ(events[5].name, sdk::kEventScreenView);
    EXPECT_EQ(events[5].parameters, (std::vector<sdk::Parameter>{{std::string(sdk::kParameterScreenName),
                                                                  std::string("garage_screen")}}));
    const auto exceptions = s.Calls(Kind::CrashException);
    ASSERT_EQ(exceptions.size(), 1u);
    // The exception is reported by its type name, with the text of what() as the value.
    EXPECT_EQ(exceptions[0].name, "std::runtime_error");
    EXPECT_EQ(exceptions[0].value, "disk full");
    EXPECT_FALSE(s.service->analytics().collectionEnabled());
    EXPECT_FALSE(s.service->crashes().collectionEnabled());
}

}  // namespace
}  // namespace game
