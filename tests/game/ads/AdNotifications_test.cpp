// What each format's notifications write with debug logging on and count in analytics: the handlers are
// shared, so a format described with the wrong title or failure name shows here.
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdFormat;
using testing::AdsScene;
using testing::M;

struct Format {
    const char* name;
    AdFormat format;
    // Whether slot 0 loads at start-up; otherwise load asks for its first load.
    bool startupLoad;
    // Asks slot 0 for a fresh load.
    std::function<void(AdsScene&)> load;
    const char* loadedLine;
    const char* loadFailureLine;  // the start of it; the network's message follows
    const char* analytics;
};

const Format kFormats[] = {
    {"interstitial", AdFormat::Interstitial, true,
     [](AdsScene& s) {
         s.manager->DestroyInterstitialAd(0);
         s.manager->LoadInterstitialAd(false, true, 0);
     },
     "[info] AdMob Debug - Interstitial ad loaded", "[error] AdMob Debug - Failed to load interstitial ad! ",
     "interstitial_ad_load_failed"},
    {"rewarded", AdFormat::Rewarded, true,
     [](AdsScene& s) {
         s.manager->DestroyRewardAd(0);
         s.manager->LoadRewardAd(false, 0);
     },
     "[info] AdMob Debug - Reward ad loaded", "[error] AdMob Debug - Failed to load reward ad! ",
     "reward_ad_load_failed"},
    // Its load failures are written and counted as a rewarded advert's.
    {"rewarded interstitial", AdFormat::RewardedInterstitial, true,
     [](AdsScene& s) {
         s.manager->DestroyRewardedInterstitialAd(0);
         s.manager->LoadRewardedInterstitialAd(false, 0);
     },
     "[info] AdMob Debug - Rewarded Interstitial ad loaded",
     "[error] AdMob Debug - Failed to load reward ad! ", "reward_ad_load_failed"},
    {"banner", AdFormat::Banner, false,
     [](AdsScene& s) {
         s.manager->DestroyBannerAd(true);
         s.Frames(1);
         s.manager->LoadBannerAd(sdk::ads::AdSize::Banner(), sdk::ads::BannerAnchor::Top, false, 0);
     },
     "[info] AdMob Debug - Banner ad loaded", "[error] AdMob Debug - Failed to load banner ad! ",
     "banner_ad_load_failed"},
};

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(start); });
}

TEST(AdNotifications, EachFormatLogsItsLoadAndFailureAndCountsTheFailureUnderItsName) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        AdsScene s({.configure = [](M& m) { m.debugLogging = true; }});
        ASSERT_TRUE(s.StartInitialised());
        s.manager->DestroyInterstitialAd(1);  // its pending load would take the outcomes meant for slot 0
        s.Frames(1);
        s.Outcomes(f.format, {"fill"});
        if (!f.startupLoad) f.load(s);
        s.Frames(4);
        const auto loaded = AdsScene::TakeLog();
        EXPECT_TRUE(AdsScene::Has(loaded, f.loadedLine));
        EXPECT_FALSE(HasLineStarting(loaded, "[error]"));

        s.network->SetReachable(false);  // no retry: one failure to look at
        s.Outcomes(f.format, {"no_fill"});
        f.load(s);
        s.Frames(12);
        const auto failed = AdsScene::TakeLog();
        EXPECT_TRUE(HasLineStarting(failed, f.loadFailureLine));
        EXPECT_TRUE(HasLineStarting(failed, "[error] AdMob Debug - Mediation Response: "));
        EXPECT_TRUE(AdsScene::Has(s.AnalyticsEvents(), f.analytics));
    }
}

}  // namespace
}  // namespace game
