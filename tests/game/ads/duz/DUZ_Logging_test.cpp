// Impression and click events: the label and value cut to what analytics names hold, each behind its
// own switch, and what arrives at the analytics service once the wrapper has normalised it.
#include "DuzFixture.h"

#include "game/ads/DUZ_Logging.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The label holds the game's own bundle id plus a screen suffix, and only the id is cut: 27
// characters and the 12 of "(backscreen)" make 39, so the suffix survives whole. The value is cut
// at 40, and shorter texts pass through unchanged.
TEST(DuzLogging, LabelAndValueAreCutTo27And40Characters) {
    const std::string bundle30 = "com.zandel.abcdefghijklmnopqrs";
    const std::string package50 = "com.zovoruradozu.abcdefghijklmnopqrstuvwxyz0123456";
    ASSERT_EQ(bundle30.size(), 30u);
    ASSERT_EQ(package50.size(), 50u);
    EXPECT_EQ(DuzEventLabel(bundle30, false), bundle30.substr(0, 27) + "(main)");
    EXPECT_EQ(DuzEventLabel(bundle30, true), bundle30.substr(0, 27) + "(backscreen)");
    EXPECT_EQ(DuzEventLabel("com.a", false), "com.a(main)");
    EXPECT_EQ(DuzEventValue(package50), package50.substr(0, 40));
    EXPECT_EQ(DuzEventValue("com.b"), "com.b");
}

TEST(DuzLogging, EachEventFollowsItsSwitchAndArrivesNormalised) {
    struct Case {
        bool impressions;
        bool clicks;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {true, true, {"duz_impression", "duz_click"}},
        {false, true, {"duz_click"}},
        {true, false, {"duz_impression"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        // Offline, so no feed routine mixes its own work into the recorded calls.
        testing::DuzScene s({.online = false});
        s.manager->bundleId = "com.example.game";
        s.manager->logAdImpressions = c.impressions;
        s.manager->logAdClicks = c.clicks;
        DUZ_Manager::OnImpression("com.example.other", false);
        DUZ_Manager::OnClick("com.example.other", true);
        s.Frames(5);  // the wrapper replays what came before the service was ready
        std::vector<std::string> events;
        for (const sdk::ServiceCall& call : s.Calls(sdk::ServiceCallKind::LogEvent)) {
            // The platform may log events of its own; only names that begin with the prefix count
            // here.
            if (call.name.rfind("duz_", 0) != 0) continue;
            events.push_back(call.name);
            // An assert, since the next checks index the first parameter.
            ASSERT_EQ(call.parameters.size(), 1u);
            const bool click = call.name == "duz_click";
            // Dots and brackets each turn into an underscore, so "com.example.game(main)" arrives
            // as "com_example_game_main_". The impression was sent with false and the click with
            // true, which picks the suffix.
            EXPECT_EQ(call.parameters[0].name, click ? "com_example_game_backscreen_" : "com_example_game_main_");
            EXPECT_EQ(call.parameters[0].value, sdk::ParameterValue(std::string("com_example_other")));
        }
        // Comparing the whole list also checks the order and that nothing was sent twice.
        EXPECT_EQ(events, c.events) << c.impressions << c.clicks;
    }
}

TEST(DuzLogging, WithoutAManagerNothingIsLogged) {
    testing::PlatformScene s;
    s.Frames(5);
    // The baseline is taken after some frames, so events from the platform's own start-up are not
    // blamed on the two calls.
    const std::size_t before = s.Calls(sdk::ServiceCallKind::LogEvent).size();
    DUZ_Manager::OnImpression("com.example.other", false);
    DUZ_Manager::OnClick("com.example.other", false);
    s.Frames(5);
    EXPECT_EQ(s.Calls(sdk::ServiceCallKind::LogEvent).size(), before);
}

}  // namespace
}  // namespace game
