// Interstitials: the slot's state table, the wait screen with its banner overlay and its 3-second
// cut-off, cancel, and slots kept apart.
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;
using testing::AdsScene;
using testing::EventRecorder;
using testing::Flags;
using testing::IntFlags;
using testing::M;

// Slot 0 emptied: its load (asked at start-up) dropped with its advert.
void Empty(AdsScene& s) {
    s.manager->DestroyInterstitialAd(0);
    s.Frames(1);
}
// The network hands queued outcomes to the waiting loads of a format in the order they were asked.
// With slots 0 and 1 both loading since start-up, the single fill goes to slot 0 and slot 1 stays
// loading. After Empty the order differs: slot 1's load is then the older one.
void Ready(AdsScene& s) {
    s.Outcomes(AdFormat::Interstitial, {"fill"});
    s.Frames(2);
}
// Shows without the wait screen, so two frames are enough for the advert to open and for the
// manager to hear of it.
void OnScreen(AdsScene& s) {
    Ready(s);
    s.manager->ShowInterstitialAd(false, 0);
    s.Frames(2);
}

TEST(AdInterstitial, SlotStateTable) {
    struct Case {
        const char* transition;
        std::function<void(AdsScene&)> run;
        // In the order ready, loading, visible, wanted. An advert on screen is {true, false, true,
        // true}: showing it doesn't clear ready, only the close does.
        Flags expected;
    };
    // Each case starts from a scene just initialised, where both slots are already loading and no
    // outcome is queued. A load without an outcome stays pending, so "loading" needs no set-up
    // while "empty" has to destroy the start-up load first.
    const Case cases[] = {
        {"empty, load",
         [](AdsScene& s) { Empty(s), s.manager->LoadInterstitialAd(false, true, 0); },
         {false, true, false, false}},
        {"empty, load to show",
         [](AdsScene& s) { Empty(s), s.manager->LoadInterstitialAd(true, false, 0); },
         {false, true, false, true}},
        {"empty, show",
         [](AdsScene& s) { Empty(s), s.manager->ShowInterstitialAd(false, 0); },
         {false, true, false, true}},
        {"loading, load to show",
         [](AdsScene& s) { s.manager->LoadInterstitialAd(true, true, 0); },
         {false, true, false, true}},
        {"loading, cancel",
         [](AdsScene& s) {
             s.manager->LoadInterstitialAd(true, true, 0);
             // Cancel takes no slot. It withdraws the wish to show but not the load, so loading
             // stays true and only wanted falls back to false.
             s.manager->CancelInterstitialAd();
         },
         {false, true, false, false}},
        {"loading, loaded", Ready, {true, false, false, false}},
        {"loading, failed to load (no retry while unreachable)",
         [](AdsScene& s) {
             // Has to come before the frames that deliver the failure. While the network is
             // reachable the first retry starts at once, and the slot would read as loading again
             // instead of all false.
             s.network->SetReachable(false);
             s.Outcomes(AdFormat::Interstitial, {"no_fill"});
             s.Frames(3);
         },
         {false, false, false, false}},
        {"ready, show", OnScreen, {true, false, true, true}},
        {"on screen, closed: the next load starts at once",
         [](AdsScene& s) {
             OnScreen(s);
             s.Seconds(2.0);
             // A fatal assertion in a void lambda leaves only the lambda, so the loop below still
             // compares the flags of this case.
             ASSERT_TRUE(s.network->CloseFullScreen());
             s.Frames(3);
         },
         {false, true, false, false}},
        {"ready, destroy",
         [](AdsScene& s) {
             Ready(s);
             // Read without running a frame: destroy clears the flags itself, and unlike a close
             // it starts no new load.
             s.manager->DestroyInterstitialAd(0);
         },
         {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        // A scene for each case, so no flag, pending load or queued outcome passes from one to the
        // next.
        AdsScene s({.configure = [](M& m) { m.useInterstitialWaitScreen = false; }});
        ASSERT_TRUE(s.StartInitialised());
        c.run(s);
        EXPECT_EQ(IntFlags(*s.manager, 0), c.expected);
        EXPECT_EQ(IntFlags(*s.manager, 1), (Flags{false, true, false, false}));  // slot 1 untouched
    }
}

TEST(AdInterstitial, ALoadAfterACloseBuildsANewAdvertAndALoadFailureIsReported) {
    // Made before the scene so that start-up is recorded too; OnAdMobReady, the first event
    // expected below, comes from there.
    EventRecorder events;
    AdsScene s({.configure = [](M& m) { m.useInterstitialWaitScreen = false; }});
    ASSERT_TRUE(s.StartInitialised());
    OnScreen(s);
    // Take also empties the recorder, which is why the later check lists only what happened after
    // this one.
    EXPECT_EQ(events.Take(),
              (std::vector<std::string>{"OnAdMobReady", "OnInterstitialAdReady", "OnInterstitialAdShown"}));
    // Counted while the advert is up, so the check after the close proves that the reload built
    // exactly one new advert and didn't load the shown one again. The two loads are start-up's and
    // the one after the close.
    const std::size_t created = s.Count(AdCallKind::CreateAdvert, "int-0");
    s.Seconds(2.0);
    ASSERT_TRUE(s.network->CloseFullScreen());
    s.Frames(3);
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert, "int-0"), created + 1);
    EXPECT_EQ(s.Count(AdCallKind::Load, "int-0"), 2u);
    // Slot 1 has been waiting since start-up, longer than slot 0's reload, so it is slot 1's load
    // that takes this error. The event's name is the same whichever slot failed.
    s.Outcomes(AdFormat::Interstitial, {"error:2"});
    s.Frames(3);
    EXPECT_EQ(events.Take(),
              (std::vector<std::string>{"OnInterstitialAdClosed", "OnInterstitialAdFailedToLoad"}));
    s.Frames(2);
    EXPECT_TRUE(AdsScene::Has(s.AnalyticsEvents(), "interstitial_ad_load_failed"));
}

TEST(AdInterstitial, TheWaitScreenHidesTheBannerComesAFrameLaterAndGoesWithTheAdvert) {
    // One second is the delay between the wait screen and the advert, measured below.
    AdsScene s({.configure = [](M& m) { m.interstitialWaitTime = 1.0f; }});
    ASSERT_TRUE(s.StartInitialised());
    s.Outcomes(AdFormat::Banner, {"fill"});
    s.manager->LoadBannerAd(sdk::ads::AdSize::SmartBanner(), sdk::ads::BannerAnchor::Top, true, 0);
    Ready(s);
    s.Frames(3);
    ASSERT_TRUE(s.manager->bannerIsVisible[0]);

    // Slot 0 is ready, so a load to show starts no load and goes straight to the show. The overlay
    // is counted and the banner's wish withdrawn within the call, while the wait screen's object
    // only becomes active on the next frame; the checks on both sides of Frames(1) pin that order.
    s.manager->LoadInterstitialAd(true, true);
    EXPECT_EQ(s.manager->bannerOverlayDepth, 1);
    EXPECT_FALSE(s.manager->bannerWantedVisible[0]);
    EXPECT_FALSE(s.waitScreen->activeSelf());
    s.Frames(1);
    EXPECT_TRUE(s.waitScreen->activeSelf());
    EXPECT_TRUE(s.manager->isIntLoadingScreenActive);
    // Taken on the frame the wait screen is first seen, so the difference to the Show call is the
    // wait itself. The tolerance is two and a half frames at 60 a second: anything from about 0.96
    // to 1.04 s passes.
    const double upAt = s.network->Now();
    ASSERT_TRUE(s.RunUntil([&] { return s.Count(AdCallKind::Show, "int-0") == 1; }));
    EXPECT_NEAR(s.Calls(AdCallKind::Show, "int-0")[0].time - upAt, 1.0, 2.5 / 60.0);
    s.Frames(2);
    ASSERT_TRUE(s.manager->intIsVisible[0]);
    EXPECT_TRUE(s.waitScreen->activeSelf());  // up while the advert is

    s.Seconds(2.0);
    ASSERT_TRUE(s.network->CloseFullScreen());
    s.Frames(2);
    // The close undoes the whole overlay: screen off, depth back to 0 and the banner wanted again.
    // A depth left at 1 would mean an overlay that was entered but never left.
    EXPECT_FALSE(s.waitScreen->activeSelf());
    EXPECT_FALSE(s.manager->isIntLoadingScreenActive);
    EXPECT_EQ(s.manager->bannerOverlayDepth, 0);
    EXPECT_TRUE(s.manager->bannerWantedVisible[0]);  // the banner's state before the overlay
    // The next load is already under way behind the returning banner, as after a close without the
    // wait screen.
    EXPECT_EQ(IntFlags(*s.manager, 0), (Flags{false, true, false, false}));
}

TEST(AdInterstitial, TheWaitScreenGoesThreeSecondsAfterTheShowWhenTheAdvertNeverOpens) {
    AdsScene s({.network = [](sdk::ads::AdNetworkConfig& c) {
        // With this behaviour the network takes the Show call but never opens the advert, so no
        // close can arrive to take the wait screen down. Only the cut-off is left to do it.
        c.adUnits["int-0"].showEnd = sdk::ads::ShowEnd::FailToShow;
    }});
    ASSERT_TRUE(s.StartInitialised());
    Ready(s);
    s.manager->ShowInterstitialAd(true, 0);
    ASSERT_TRUE(s.RunUntil([&] { return s.Count(AdCallKind::Show, "int-0") == 1; }));
    // The cut-off runs from the Show call, not from the moment the wait screen came up, so the
    // time spent waiting before the show isn't part of the 3 seconds.
    const double shownAt = s.Calls(AdCallKind::Show, "int-0")[0].time;
    // The limit of 400 frames is over 6 seconds at 60 a second, well past the cut-off, so a late
    // one fails on its time below and not here.
    ASSERT_TRUE(s.RunUntil([&] { return !s.waitScreen->activeSelf(); }, 400));
    EXPECT_NEAR(s.network->Now() - shownAt, 3.0, 3.0 / 60.0);
    // Besides hiding the screen, the cut-off withdraws the wish to show and leaves the overlay, so
    // the banner isn't held hidden by an advert that never came.
    EXPECT_FALSE(s.manager->intWantedVisible[0]);
    EXPECT_TRUE(s.manager->intIsReady[0]);  // no failed-to-show handling for interstitials
    EXPECT_EQ(s.manager->bannerOverlayDepth, 0);
}

TEST(AdInterstitial, AShowOnAReadySlotWithAndWithoutTheWaitScreen) {
    struct Case {
        const char* what;
        bool waitScreenSet;
        bool useWaitScreen;
        // Whether the Show call is still outstanding one frame after the request.
        bool delayed;
        bool error;
        // The overlay depth right after the request: 1 only where the wait screen really comes up.
        int overlay;
    };
    // The middle case asks for a wait screen that the manager has no object for: it logs the
    // error, shows at once and leaves the banner alone, so a missing object costs the delay but
    // not the advert.
    for (const Case c : {Case{"wait screen", true, true, true, false, 1},
                         Case{"no wait-screen object", false, true, false, true, 0},
                         Case{"shown without the wait screen", true, false, false, false, 0}}) {
        SCOPED_TRACE(c.what);
        AdsScene s({.waitScreen = c.waitScreenSet});
        ASSERT_TRUE(s.StartInitialised());
        Ready(s);
        // Drops the lines logged during start-up, so the error looked for below can only come from
        // the request.
        AdsScene::TakeLog();
        s.manager->LoadInterstitialAd(true, c.useWaitScreen);
        EXPECT_EQ(
            AdsScene::Has(AdsScene::TakeLog(),
                          "[error] The interstitial wait screen is enabled but no interstitialWaitScreen "
                          "object was set, so the interstitial will not be delayed!"),
            c.error);
        EXPECT_EQ(s.manager->bannerOverlayDepth, c.overlay);
        s.Frames(1);
        EXPECT_EQ(s.Count(AdCallKind::Show, "int-0"), c.delayed ? 0u : 1u);
    }
}

TEST(AdInterstitial, ALoadToShowOnAnEmptySlotIsShownThroughTheWaitScreenOnceLoaded) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    Empty(s);
    s.manager->LoadInterstitialAd(true, false);
    // The wish is kept while the load runs; the loaded handler reads it to decide whether to show.
    EXPECT_TRUE(s.manager->intWantedVisible[0]);
    s.Outcomes(AdFormat::Interstitial, {"fill", "fill"});  // slot 1's load from start-up takes the first
    s.Frames(3);
    // The loaded handler always asks for the wait screen.
    EXPECT_TRUE(s.waitScreen->activeSelf());
    EXPECT_EQ(s.manager->bannerOverlayDepth, 1);
}

TEST(AdInterstitial, ACancelledLoadCompletesWithItsEventAndIsNotShown) {
    EventRecorder events;
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    events.Take();
    s.manager->LoadInterstitialAd(true, true);
    // Comes while the load is still pending, so the advert arrives with nobody wanting it: it
    // raises its ready event and stays in the slot for a later show.
    s.manager->CancelInterstitialAd();
    Ready(s);
    // Leaves time for a show to turn up, so that the count of zero below, taken over all ad units,
    // says something.
    s.Seconds(2.0);
    EXPECT_EQ(events.Take(), std::vector<std::string>{"OnInterstitialAdReady"});
    EXPECT_EQ(s.Count(AdCallKind::Show), 0u);
    EXPECT_FALSE(s.waitScreen->activeSelf());
    EXPECT_EQ(IntFlags(*s.manager, 0), (Flags{true, false, false, false}));
}

TEST(AdInterstitial, EachSlotUsesItsOwnAdUnitAndAnUnknownSlotLoadsNothing) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    // One fill for each slot, so both are ready before slot 1 alone is rebuilt. Its second
    // CreateAdvert must then appear under int-1, with int-0 still at one and still ready.
    s.Outcomes(AdFormat::Interstitial, {"fill", "fill"});
    s.Frames(2);
    s.manager->DestroyInterstitialAd(1);
    s.manager->LoadInterstitialAd(false, true, 1);
    s.Frames(1);
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert, "int-1"), 2u);
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert, "int-0"), 1u);
    EXPECT_EQ(IntFlags(*s.manager, 0), (Flags{true, false, false, false}));
    AdsScene::TakeLog();
    // Slots 0 and 1 are the valid ones, so 2 is the first id past the end. It has to be turned
    // away with a message rather than used as an index.
    s.manager->LoadInterstitialAd(false, true, 2);
    EXPECT_TRUE(
        AdsScene::Has(AdsScene::TakeLog(),
                      "[error] 2 is an invalid interstitial ref id, increase the size of the interstitialId "
                      "array to increase how many interstitials can be loaded at once."));
}

}  // namespace
}  // namespace game
