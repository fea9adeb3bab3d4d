// What the host sees and drives: a full-screen advert ends only by the host (or its configured ending),
// the reward comes only when watched to the end and before the close, the interstitial's close button
// waits 2 s, banners appear and leave with their rect in pixels, and the test suite reports its dismissal.
#include "sdk/ads/AdNetwork.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace sdk::ads {
namespace {

using namespace test;

// A driven network whose adverts fill at once; adverts load at time 0 and are shown from there.
class OnScreenTest : public ::testing::Test {
  protected:
    // The driven clock from Scripted() stays in force, so nothing here depends on real time. Mode
    // and behaviour are set before the network is built, because the config is handed over at
    // construction.
    OnScreenTest() {
        AdNetworkConfig config = test::Scripted();
        config.mode = LoadMode::Random;  // no scripted outcome: every load fills after 0 s
        config.defaultBehaviour = Instant();
        network = std::make_unique<AdNetwork>(config);
    }

    // Equal minimum and maximum pin the random latency to exactly 0 s, so a load is already due at
    // the clock time it was made.
    static AdUnitBehaviour Instant() {
        AdUnitBehaviour b;
        b.minLatencySeconds = 0.0;
        b.maxLatencySeconds = 0.0;
        return b;
    }

    // Returns an advert that is ready to show, with an empty log. The handlers hold a reference to
    // the fixture's events, so the advert must not outlive the test body. Clearing the log also
    // drops whatever earlier adverts wrote, so load everything before the steps whose
    // notifications are checked.
    template <typename Ad>
    std::unique_ptr<Ad> Loaded(const std::string& adUnitId) {
        auto ad = std::make_unique<Ad>(*network, adUnitId);
        test::Watch(*ad, events);
        ad->Load(AdRequest{});
        // Advancing to the current time delivers what is due without moving the clock, so a later
        // Show starts at the same moment as the load.
        network->AdvanceTime(network->Now());
        events.Clear();
        return ad;
    }

    std::unique_ptr<AdNetwork> network;
    Events events;
};

TEST_F(OnScreenTest, TheRewardComesOnlyWhenWatchedToTheEndAndBeforeTheClose) {
    struct Case {
        const char* name;
        double watched;  // seconds on screen before the host acts
        bool finish;     // watch to the end, else close
        Strings events;
    };
    // The third case closes rather than finishes, yet expects the reward: the countdown reaching 0
    // at 15 s earns it, whichever call then ends the advert.
    const Case cases[] = {
        {"finished early on", 3.0, true, {"opening", "reward reward 1", "closed"}},
        {"closed early", 3.0, false, {"opening", "closed"}},
        {"countdown ran out, then closed", 15.0, false, {"opening", "reward reward 1", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto ad = Loaded<RewardedAd>("reward-1");
        // One network serves all the cases and its clock is never reset, so times are taken
        // relative to this one: the shows start at 0, 3 and 6 s.
        const double shownAt = network->Now();
        ad->Show();
        network->AdvanceTime(shownAt + c.watched);
        const auto fs = network->OnScreen().fullScreen;
        ASSERT_TRUE(fs.has_value());
        EXPECT_EQ(fs->format, AdFormat::Rewarded);
        EXPECT_TRUE(fs->closeButtonAvailable);
        // The countdown is 15 s, so this expects 12, 12 and 0 s left across the three cases.
        EXPECT_DOUBLE_EQ(fs->rewardSecondsLeft, 15.0 - c.watched);
        EXPECT_EQ(fs->rewardEarned, c.watched >= 15.0);
        EXPECT_TRUE(c.finish ? network->FinishFullScreen() : network->CloseFullScreen());
        EXPECT_FALSE(network->FinishFullScreen());  // already ending
        // The ending was accepted above, but its notifications need another advance, here to the
        // same clock time.
        network->AdvanceTime(shownAt + c.watched);
        EXPECT_EQ(events.Get(), c.events);
        EXPECT_FALSE(network->OnScreen().fullScreen.has_value());
        events.Clear();
    }
}

TEST_F(OnScreenTest, ARewardedInterstitialRewardsThroughItsShowCallback) {
    std::shared_ptr<RewardedInterstitialAd> ad;
    RewardedInterstitialAd::Load(*network, "ri-1", {},
                                 [&](auto loaded, const auto&) { ad = std::move(loaded); });
    network->AdvanceTime(0.0);
    ASSERT_TRUE(ad);
    // Watching starts only now because the advert does not exist before its load completes, which
    // is why the expected log has no "loaded" entry.
    test::Watch(*ad, events);
    ad->Show([this](const Reward& r) { events.Add("show reward " + r.type); });
    EXPECT_TRUE(network->FinishFullScreen());
    network->AdvanceTime(0.0);
    // The middle entry is the callback's own "show reward " followed by the reward type "reward".
    // No "reward reward 1" from Watch is expected beside it.
    EXPECT_EQ(events.Get(), (Strings{"opening", "show reward reward", "closed"}));
}

TEST_F(OnScreenTest, TheInterstitialsCloseButtonAppearsAfterTwoSeconds) {
    auto ad = Loaded<InterstitialAd>("inter-1");
    ad->Show();
    // The advert was loaded and shown at time 0, so clock times equal seconds on screen here: 1.9
    // is just short of the 2 s wait.
    network->AdvanceTime(1.9);
    ASSERT_TRUE(network->OnScreen().fullScreen.has_value());
    EXPECT_FALSE(network->OnScreen().fullScreen->closeButtonAvailable);
    // A refused close must leave the advert running, which the single "closed" in the log confirms
    // later.
    EXPECT_FALSE(network->CloseFullScreen());
    network->AdvanceTime(2.0);
    EXPECT_TRUE(network->OnScreen().fullScreen->closeButtonAvailable);
    EXPECT_TRUE(network->CloseFullScreen());
    network->AdvanceTime(2.0);
    EXPECT_EQ(events.Get(), (Strings{"opening", "closed"}));
    // Nothing else ends it: an hour later the next advert is still on screen.
    auto next = Loaded<InterstitialAd>("inter-1");
    next->Show();
    network->AdvanceTime(3600.0);
    EXPECT_TRUE(network->OnScreen().fullScreen.has_value());
}

// Each refusal has its own code: 2 for an advert never loaded, 3 while another is on screen, 1 for
// one already shown. The log must list them in the order of the Show calls.
TEST_F(OnScreenTest, ShowsThatCannotHappenFailToShow) {
    auto first = Loaded<RewardedAd>("reward-1");
    auto second = Loaded<RewardedAd>("reward-1");
    auto unloaded = std::make_unique<InterstitialAd>(*network, "inter-1");
    test::Watch(*unloaded, events);
    unloaded->Show();
    first->Show();
    second->Show();  // the first is on screen
    network->FinishFullScreen();
    network->AdvanceTime(network->Now());
    first->Show();  // used
    network->AdvanceTime(network->Now());
    EXPECT_EQ(events.Get(), (Strings{"failed_to_show 2", "opening", "failed_to_show 3", "reward reward 1",
                                     "closed", "failed_to_show 1"}));
}

TEST_F(OnScreenTest, AnAdUnitCanEndItsAdvertsByItself) {
    // All three endings share these numbers, and the chosen ShowEnd decides which one counts: 5 s
    // of watching, a close after 1 s, or error code 9.
    const auto ending = [](ShowEnd end) {
        AdUnitBehaviour b = Instant();
        b.showEnd = end;
        b.durationSeconds = 5.0;
        b.closeAfterSeconds = 1.0;
        b.showErrorCode = 9;
        return b;
    };
    struct Case {
        ShowEnd end;
        AdFormat format;
        double at;  // when it ends
        Strings events;
    };
    // The interstitial's configured close at 1 s is held back to 2 s by its close button, while
    // the rewarded advert closes at 1 s as configured.
    const Case cases[] = {
        {ShowEnd::WatchToEnd, AdFormat::Rewarded, 5.0, {"opening", "reward reward 1", "closed"}},
        {ShowEnd::CloseEarly, AdFormat::Rewarded, 1.0, {"opening", "closed"}},
        {ShowEnd::CloseEarly, AdFormat::Interstitial, 2.0, {"opening", "closed"}},  // not before its button
        {ShowEnd::FailToShow, AdFormat::Interstitial, 0.0, {"failed_to_show 9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(ToString(c.format)) + " " + std::to_string(static_cast<int>(c.end)));
        network->SetAdUnitBehaviour("unit", ending(c.end));
        // Holds the advert through its base class once the branch below ends. Without it the
        // advert would be destroyed before the clock advances, and its notifications would never
        // arrive.
        std::unique_ptr<Advert> keep;
        // Taken before loading, yet equal to the show time, because Loaded does not move the
        // clock.
        const double shownAt = network->Now();
        if (c.format == AdFormat::Rewarded) {
            auto ad = Loaded<RewardedAd>("unit");
            ad->Show();
            keep = std::move(ad);
        } else {
            auto ad = Loaded<InterstitialAd>("unit");
            ad->Show();
            keep = std::move(ad);
        }
        // A show that fails at once has no moment before its end to check. The others must still
        // be on screen 0.01 s earlier, which catches an ending that comes too soon.
        if (c.at > 0.0) {
            network->AdvanceTime(shownAt + c.at - 0.01);
            EXPECT_TRUE(network->OnScreen().fullScreen.has_value());
        }
        network->AdvanceTime(shownAt + c.at);
        EXPECT_EQ(events.Get(), c.events);
        EXPECT_FALSE(network->OnScreen().fullScreen.has_value());
        events.Clear();
    }
}

TEST_F(OnScreenTest, BannersAppearWhereTheyArePlacedAndLeaveWhenHidden) {
    // Set before the loads, so that the banner from this test device is reported with testAd true.
    network->SetRequestConfiguration(RequestConfiguration::Builder().SetTestDeviceIds({"SIMULATOR"}).Build());
    BannerView shown(*network, "banner-1", AdSize::Banner(), BannerAnchor::Bottom);
    BannerView hidden(*network, "banner-2", AdSize::MediumRectangle(), 10, 20);
    test::Watch(shown, events);
    hidden.Hide();  // before its creative arrives: it never appears
    shown.Load(AdRequest{});
    hidden.Load(AdRequest{});
    network->AdvanceTime(0.0);
    EXPECT_EQ(events.Get(), (Strings{"loaded", "opening"}));
    auto screen = network->OnScreen();
    ASSERT_EQ(screen.banners.size(), 1u);
    EXPECT_EQ(screen.banners[0].adUnitId, "banner-1");
    // At density 480 one unit is 480 / 160 = 3 pixels, so the 320x50 banner becomes 960x150.
    // Centred at the bottom of 1080x1920, it starts at x = (1080 - 960) / 2 = 60 and y = 1920 -
    // 150 = 1770.
    EXPECT_EQ(screen.banners[0].rect, (PixelRect{60, 1770, 960, 150}));
    EXPECT_TRUE(screen.banners[0].testAd);

    shown.Hide();
    // Moving a hidden banner must not bring it back. The new place shows only after Show, at x =
    // 1080 - 960 = 120.
    shown.SetPosition(BannerAnchor::TopRight);
    // No second Load is needed: the creative that arrived while the banner was hidden is used now.
    hidden.Show();
    network->AdvanceTime(0.0);
    ASSERT_EQ(network->OnScreen().banners.size(), 1u);
    // The position scales like the size: (10, 20) becomes (30, 60), and 300x250 becomes 900x750.
    EXPECT_EQ(network->OnScreen().banners[0].rect, (PixelRect{30, 60, 900, 750}));
    shown.Show();
    network->AdvanceTime(0.0);
    EXPECT_EQ(events.Get(), (Strings{"loaded", "opening", "closed", "opening"}));
    ASSERT_EQ(network->OnScreen().banners.size(), 2u);
    // Index 0 is banner-1 again although banner-2 was on screen first, so the list does not follow
    // the order of appearance.
    EXPECT_EQ(network->OnScreen().banners[0].rect, (PixelRect{120, 0, 960, 150}));
    shown.Destroy();  // gone without a closed notification
    network->AdvanceTime(0.0);
    EXPECT_EQ(network->OnScreen().banners.size(), 1u);
    EXPECT_EQ(events.Get().size(), 4u);
}

TEST_F(OnScreenTest, TheTestSuiteReportsItsDismissalOnAWorkerThread) {
    // Atomics, because the handler writes them on another thread while the test reads them here.
    std::atomic<int> dismissed{0};
    std::atomic<bool> onMain{false};
    const auto main = std::this_thread::get_id();
    network->testSuite().AddDismissedHandler([&] {
        onMain = std::this_thread::get_id() == main;
        ++dismissed;
    });
    network->testSuite().SetAdRequest(AdRequest::Builder().AddExtra("npa", "1").Build());
    // Closing is refused while the suite is not open, and must not count as a dismissal: the count
    // below stays at 1.
    EXPECT_FALSE(network->CloseTestSuite());
    network->testSuite().Show();
    EXPECT_TRUE(network->OnScreen().testSuiteOpen);
    EXPECT_TRUE(network->CloseTestSuite());
    network->AdvanceTime(0.0);
    EXPECT_EQ(dismissed.load(), 1);
    EXPECT_FALSE(onMain.load());
    EXPECT_FALSE(network->testSuite().isOpen());
    EXPECT_EQ(network->Calls()[0].Value("npa"), "1");
}

}  // namespace
}  // namespace sdk::ads
