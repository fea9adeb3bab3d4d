// Rewarded adverts and rewarded interstitials: the slot's state table (the same for both), the reward
// passed on before the close and only when watched to the end, the reload 5 s after a close, a show
// that loads first, destroy-and-reload, and failures of one format leaving the other alone.
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;
using testing::AdsScene;
using testing::EventRecorder;
using testing::Flags;
using testing::M;

// One of the two formats, as the manager's operations for slot 0 and the names of its events.
struct RewardedFormat {
    const char* name;
    AdFormat format;
    const char* adUnit;
    // The bool asks for the advert to be shown as soon as it is loaded.
    std::function<void(M&, bool)> load;
    std::function<void(M&)> show;
    std::function<void(M&)> destroy;
    // Reads slot 0's flags in the order ready, loading, visible, wanted, the same for both
    // formats, so that one table of expected values serves them both.
    std::function<Flags(const M&)> flags;
    const char* prefix;  // of its events' names
};

const RewardedFormat kRewardedFormats[] = {
    {"rewarded", AdFormat::Rewarded, "rew-0", [](M& m, bool show) { m.LoadRewardAd(show, 0); },
     [](M& m) { m.ShowRewardAd(0); }, [](M& m) { m.DestroyRewardAd(0); },
     [](const M& m) { return testing::RewardFlags(m, 0); }, "OnRewardAd"},
    {"rewarded interstitial", AdFormat::RewardedInterstitial, "ri-0",
     [](M& m, bool show) { m.LoadRewardedInterstitialAd(show, 0); },
     [](M& m) { m.ShowRewardedInterstitialAd(0); }, [](M& m) { m.DestroyRewardedInterstitialAd(0); },
     [](const M& m) { return testing::RewardedIntFlags(m, 0); }, "OnRewardedInterstitialAd"},
};

// Both formats use the same endings: "Closed" gives OnRewardAdClosed for one and
// OnRewardedInterstitialAdClosed for the other.
std::string Event(const RewardedFormat& f, const char* what) {
    return std::string(f.prefix) + what;
}

TEST(AdRewarded, SlotStateTableOfBothFormats) {
    struct Case {
        const char* transition;
        // Takes the format as well as the scene, so each transition is written once and run for
        // both.
        std::function<void(AdsScene&, const RewardedFormat&)> run;
        Flags expected;
    };
    // Enough for one slot: the outcomes are queued by format, and slot 0's start-up load is there
    // to take the fill.
    const auto ready = [](AdsScene& s, const RewardedFormat& f) {
        s.Outcomes(f.format, {"fill"});
        s.Frames(2);
    };
    // Captures ready by value, as the cases do with both helpers, so the stored functions hold
    // their own copies.
    const auto onScreen = [ready](AdsScene& s, const RewardedFormat& f) {
        ready(s, f);
        f.show(*s.manager);
        s.Frames(3);
    };
    // Each case begins with slot 0 loading since start-up. A show in that state only records the
    // wish: the flags go from {false, true, false, false} to {false, true, false, true}, and the
    // load goes on.
    const Case cases[] = {
        {"loading, load without show: nothing changes",
         [](AdsScene& s, const RewardedFormat& f) { f.load(*s.manager, false); },
         {false, true, false, false}},
        {"loading, show",
         [](AdsScene& s, const RewardedFormat& f) { f.show(*s.manager); },
         {false, true, false, true}},
        {"loading, loaded", ready, {true, false, false, false}},
        {"loading, failed to load (unreachable: no retry)",
         [](AdsScene& s, const RewardedFormat& f) {
             // Before the failure is delivered, because the first retry comes without delay and
             // would set loading again.
             s.network->SetReachable(false);
             s.Outcomes(f.format, {"no_fill"});
             s.Frames(3);
         },
         {false, false, false, false}},
        {"ready, show", onScreen, {true, false, true, true}},
        {"ready, load to show",
         [ready](AdsScene& s, const RewardedFormat& f) {
             ready(s, f);
             // With an advert ready, a load to show puts that advert on screen instead of fetching
             // another, and ends in the same flags as a plain show.
             f.load(*s.manager, true);
             s.Frames(3);
         },
         {true, false, true, true}},
        {"on screen, closed: wanted is left",
         [onScreen](AdsScene& s, const RewardedFormat& f) {
             onScreen(s, f);
             ASSERT_TRUE(s.network->CloseFullScreen());
             // Two frames are far short of the 5 seconds before the reload, so the slot is seen in
             // between: nothing ready or loading, and wanted still true from the show.
             s.Frames(2);
         },
         {false, false, false, true}},
        {"ready, failed to show (unreachable: no retry)",
         [ready](AdsScene& s, const RewardedFormat& f) {
             sdk::ads::AdUnitBehaviour failing;
             failing.showEnd = sdk::ads::ShowEnd::FailToShow;
             s.network->SetAdUnitBehaviour(f.adUnit, failing);
             ready(s, f);
             // Only after the fill, since the load has to succeed for there to be something to
             // show. The failed show then finds no network, so ready is cleared, no retry starts
             // and wanted stays set.
             s.network->SetReachable(false);
             f.show(*s.manager);
             s.Frames(3);
         },
         {false, false, false, true}},
        {"any, destroy",
         [ready](AdsScene& s, const RewardedFormat& f) {
             ready(s, f);
             f.destroy(*s.manager);
             s.Frames(1);
         },
         {false, false, false, false}},
    };
    for (const RewardedFormat& f : kRewardedFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + ": " + c.transition);
            // A scene for each pair of format and transition: the behaviours and the unreachable
            // network set by some cases must not reach the next.
            AdsScene s;
            ASSERT_TRUE(s.StartInitialised());
            c.run(s, f);
            EXPECT_EQ(f.flags(*s.manager), c.expected);
        }
    }
}

TEST(AdRewarded, TheRewardComesBeforeTheCloseWhenWatchedToTheEndAndNotAtAllWhenClosedEarly) {
    for (const RewardedFormat& f : kRewardedFormats) {
        for (const bool watched : {true, false}) {
            SCOPED_TRACE(std::string(f.name) + (watched ? ": watched" : ": closed early"));
            EventRecorder events;
            AdsScene s;
            ASSERT_TRUE(s.StartInitialised());
            s.Outcomes(f.format, {"fill"});
            s.Frames(2);
            // Drops start-up's events and the ready event, leaving the show as the first one to be
            // compared.
            events.Take();
            f.show(*s.manager);
            s.Frames(3);
            s.Seconds(2.0);
            // Finish plays the advert to its end and closes it, while Close ends it where it is,
            // about 2 seconds in, before the reward is due.
            ASSERT_TRUE(watched ? s.network->FinishFullScreen() : s.network->CloseFullScreen());
            s.Frames(2);
            std::vector<std::string> expected{Event(f, "Shown")};
            if (watched) expected.push_back(Event(f, "Rewarded"));
            expected.push_back(Event(f, "Closed"));
            // Compared as a whole list, so the order counts and nothing extra may appear. Watched
            // to the end, the rewarded format gives OnRewardAdShown, OnRewardAdRewarded,
            // OnRewardAdClosed; closed early, the middle one is missing.
            EXPECT_EQ(events.Take(), expected);
        }
    }
}

TEST(AdRewarded, AClosedSlotReloadsFiveSecondsLaterUnlessACallerReloadedItMeanwhile) {
    for (const RewardedFormat& f : kRewardedFormats) {
        for (const bool callerReloads : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (callerReloads ? ": reloaded by a caller" : ""));
            AdsScene s;
            ASSERT_TRUE(s.StartInitialised());
            s.Outcomes(f.format, {"fill"});
            s.Frames(2);
            f.show(*s.manager);
            s.Frames(3);
            ASSERT_TRUE(s.network->FinishFullScreen());
            s.Frames(2);
            // Read two frames after the close itself, which is part of what the 0.1 s tolerance
            // below allows for.
            const double closedAt = s.network->Now();
            if (callerReloads) {
                // The caller steps in while the delayed reload is still waiting. When its 5
                // seconds are up, that reload has to find the slot in use and do nothing.
                f.destroy(*s.manager);
                f.load(*s.manager, false);
            }
            // 4.8 s and then 0.5 s more look at the slot on both sides of the 5-second mark.
            // Before it there is only start-up's load, or two with the caller's.
            s.Seconds(4.8);
            EXPECT_EQ(s.Count(AdCallKind::Load, f.adUnit), callerReloads ? 2u : 1u);
            s.Seconds(0.5);
            const auto loads = s.Calls(AdCallKind::Load, f.adUnit);
            // Two in both runs, for different reasons: start-up's and the automatic reload, or
            // start-up's and the caller's. A third would be the delayed reload loading on top of
            // the caller's.
            ASSERT_EQ(loads.size(), 2u);
            if (!callerReloads) {
                EXPECT_NEAR(loads[1].time - closedAt, 5.0, 0.1);
            }
            // Wanted was still true after the close, so this also shows that the reload clears it.
            // Otherwise the new advert would come up on screen by itself once loaded.
            EXPECT_EQ(f.flags(*s.manager), (Flags{false, true, false, false}));
        }
    }
}

TEST(AdRewarded, AShowWithNothingLoadedLoadsThenShowsAfterTheReadyEvent) {
    for (const RewardedFormat& f : kRewardedFormats) {
        SCOPED_TRACE(f.name);
        EventRecorder events;
        AdsScene s;
        s.network->SetReachable(false);  // the start-up's loads fail: the slots are empty
        ASSERT_TRUE(s.StartInitialised());
        s.Frames(10);
        // Makes sure the test starts from an empty slot with no retry on its way; a pending load
        // would take the fill meant for the show.
        ASSERT_EQ(f.flags(*s.manager), (Flags{false, false, false, false}));
        s.network->SetReachable(true);
        events.Take();
        f.show(*s.manager);
        // Checked before any frame has run: the show itself marks the slot as loading and wanted,
        // so a second call made straight away would find it busy.
        EXPECT_EQ(f.flags(*s.manager), (Flags{false, true, false, true}));
        s.Outcomes(f.format, {"fill"});
        s.Frames(5);
        EXPECT_EQ(events.Take(), (std::vector<std::string>{Event(f, "Ready"), Event(f, "Shown")}));
        // The wish is met once; neither the ready event nor the later frames lead to a second Show
        // call.
        EXPECT_EQ(s.Count(AdCallKind::Show, f.adUnit), 1u);
        EXPECT_EQ(f.flags(*s.manager), (Flags{true, false, true, true}));
    }
}

TEST(AdRewarded, DestroyWhileLoadingThenLoadBuildsAndLoadsANewAdvert) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    ASSERT_TRUE(s.manager->rewardIsLoading[0]);
    const auto first = s.Calls(AdCallKind::CreateAdvert, "rew-0").at(0).advertId;
    s.manager->DestroyRewardAd();
    s.manager->LoadRewardAd(false);
    // The network's calls are looked at a frame later, once the destroy and the load have had time
    // to reach it.
    s.Frames(1);
    const auto destroyed = s.Calls(AdCallKind::Destroy, "rew-0");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_EQ(destroyed[0].advertId, first);
    const auto loads = s.Calls(AdCallKind::Load, "rew-0");
    ASSERT_EQ(loads.size(), 2u);
    // A different advert id proves that the second load isn't for the destroyed advert, whose late
    // result could otherwise land in the slot.
    EXPECT_NE(loads[1].advertId, first);
    s.manager->DestroyRewardedInterstitialAd();  // no advert yet: only the flags
    EXPECT_EQ(s.Count(AdCallKind::Destroy, "ri-0"), 0u);
}

TEST(AdRewarded, AFailureOfOneFormatLeavesTheOtherAloneAndAShowFailureIsRetried) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    s.Outcomes(AdFormat::Rewarded, {"fill"});
    // Outcomes are kept apart by format, so the rewarded slot can't take these. The load fails
    // with the first, and the retry, which has no delay the first time, takes the fill.
    s.Outcomes(AdFormat::RewardedInterstitial, {"error:0", "fill"});
    s.Frames(3);
    EXPECT_TRUE(s.manager->rewardIsReady[0]);
    s.Frames(3);  // the retry of the rewarded interstitial at once
    EXPECT_TRUE(s.manager->rewardedIntIsReady[0]);
    // The failure had counted one retry; the success sets the count back to 0, so the next failure
    // is again retried at once.
    EXPECT_EQ(s.manager->rewardedIntAttemptedRetries[0], 0);

    sdk::ads::AdUnitBehaviour failing;
    failing.showEnd = sdk::ads::ShowEnd::FailToShow;
    s.network->SetAdUnitBehaviour("rew-0", failing);
    // Meant for the load that follows the failed show, as slot 0's advert is already there.
    s.Outcomes(AdFormat::Rewarded, {"fill"});
    s.manager->ShowRewardAd(0);
    // The retry loads a new advert, wanted on screen since the show asked for it.
    ASSERT_TRUE(s.RunUntil([&] { return s.Count(AdCallKind::Load, "rew-0") == 2; }, 10));
    EXPECT_TRUE(s.manager->rewardWantedVisible[0]);
    // Still start-up's load and its own retry: the rewarded format's failed show started nothing
    // here.
    EXPECT_EQ(s.Count(AdCallKind::Load, "ri-0"), 2u);
    s.Frames(2);
    const auto events = s.AnalyticsEvents();
    EXPECT_TRUE(AdsScene::Has(events, "reward_ad_show_failed"));
    EXPECT_TRUE(AdsScene::Has(events, "reward_ad_load_failed"));
}

}  // namespace
}  // namespace game
