// Failed loads are retried after 0, 10, 20, 30 and 40 s of real time, then left alone; a successful load
// resets the count, so the next failure is retried at once again. The same for every format, as are the
// lines a load and a failure write and the analytics category the failure is counted under (the handlers
// are shared, so a format described with the wrong title or failure name shows there).
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;
using testing::AdsScene;
using testing::M;

struct Format {
    const char* name;
    AdFormat format;
    const char* adUnit;
    // Whether slot 0 loads at start-up; otherwise load asks for its first load.
    bool startupLoad;
    // Asks slot 0 for a fresh load.
    std::function<void(AdsScene&)> load;
    std::function<int(const M&)> retries;
    const char* loadedLine;
    const char* loadFailureLine;  // the start of it; the network's message follows
    const char* analytics;
};

const Format kFormats[] = {
    {"interstitial", AdFormat::Interstitial, "int-0", true,
     [](AdsScene& s) {
         s.manager->DestroyInterstitialAd(0);
         s.manager->LoadInterstitialAd(false, true, 0);
     },
     [](const M& m) { return m.intAttemptedRetries[0]; }, "[info] AdMob Debug - Interstitial ad loaded",
     "[error] AdMob Debug - Failed to load interstitial ad! ", "interstitial_ad_load_failed"},
    {"rewarded", AdFormat::Rewarded, "rew-0", true,
     [](AdsScene& s) {
         s.manager->DestroyRewardAd(0);
         s.manager->LoadRewardAd(false, 0);
     },
     [](const M& m) { return m.rewardAttemptedRetries[0]; }, "[info] AdMob Debug - Reward ad loaded",
     "[error] AdMob Debug - Failed to load reward ad! ", "reward_ad_load_failed"},
    {"rewarded interstitial", AdFormat::RewardedInterstitial, "ri-0", true,
     [](AdsScene& s) {
         s.manager->DestroyRewardedInterstitialAd(0);
         s.manager->LoadRewardedInterstitialAd(false, 0);
     },
     // Its load failures are written and counted as a rewarded advert's.
     [](const M& m) { return m.rewardedIntAttemptedRetries[0]; },
     "[info] AdMob Debug - Rewarded Interstitial ad loaded",
     "[error] AdMob Debug - Failed to load reward ad! ", "reward_ad_load_failed"},
    {"banner", AdFormat::Banner, "ban-0", false,
     [](AdsScene& s) {
         s.manager->DestroyBannerAd(true);
         s.Frames(1);
         s.manager->LoadBannerAd(sdk::ads::AdSize::Banner(), sdk::ads::BannerAnchor::Top, false, 0);
     },
     [](const M& m) { return m.bannerAttemptedRetries[0]; }, "[info] AdMob Debug - Banner ad loaded",
     "[error] AdMob Debug - Failed to load banner ad! ", "banner_ad_load_failed"},
};

std::vector<double> LoadTimes(const AdsScene& s, const char* adUnit) {
    std::vector<double> times;
    for (const auto& c : s.Calls(AdCallKind::Load, adUnit)) times.push_back(c.time);
    return times;
}

// From a load to the retry it leads to, the queue and the routine take a few frames.
constexpr double kLag = 0.1;

TEST(AdRetries, BackOffBySlotThenNoMoreAndASuccessResetsTheCount) {
    for (const Format& f : kFormats) {
        SCOPED_TRACE(f.name);
        AdsScene s;
        ASSERT_TRUE(s.StartInitialised());
        s.manager->DestroyInterstitialAd(1);  // one failing slot per format keeps the outcomes apart
        s.Frames(1);
        if (!f.startupLoad) f.load(s);
        s.Outcomes(f.format, {"no_fill", "no_fill", "no_fill", "no_fill", "no_fill", "no_fill"});
        s.Seconds(110.0);
        const std::vector<double> times = LoadTimes(s, f.adUnit);
        ASSERT_EQ(times.size(), 6u);  // the first load, then five retries
        const double expected[] = {0.0, 10.0, 20.0, 30.0, 40.0};
        for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(times[i + 1] - times[i], expected[i], kLag) << i;
        EXPECT_EQ(f.retries(*s.manager), 5);
        s.Seconds(60.0);
        EXPECT_EQ(LoadTimes(s, f.adUnit).size(), 6u);

        s.Outcomes(f.format, {"fill"});
        f.load(s);
        s.Frames(4);
        EXPECT_EQ(f.retries(*s.manager), 0);
        s.Outcomes(f.format, {"no_fill", "fill"});
        f.load(s);
        s.Seconds(1.0);
        const std::vector<double> after = LoadTimes(s, f.adUnit);
        ASSERT_EQ(after.size(), 9u);
        EXPECT_NEAR(after[8] - after[7], 0.0, kLag);
        EXPECT_EQ(f.retries(*s.manager), 0);
    }
}

TEST(AdRetries, NoRetryWhileTheNetworkIsUnreachableButTheFailureIsReported) {
    testing::EventRecorder events;
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    events.Take();
    s.network->SetReachable(false);
    s.manager->DestroyRewardAd(0);
    s.manager->LoadRewardAd(false, 0);
    s.Seconds(30.0);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"OnRewardAdFailedToLoad"});
    EXPECT_EQ(s.Count(AdCallKind::Load, "rew-0"), 2u);
    EXPECT_EQ(s.manager->rewardAttemptedRetries[0], 0);
    EXPECT_TRUE(AdsScene::Has(s.AnalyticsEvents(), "reward_ad_load_failed"));
}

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
