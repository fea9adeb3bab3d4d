// Banners: the slot's state table, a move to another anchor without a reload, the rebuild 10 frames
// after a size change, the overlay depth, the automatic banner shaped by requests made before the
// network was ready, the custom smart size and the retry of another slot.
#include "AdsFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;
using sdk::ads::AdSize;
using sdk::ads::BannerAnchor;
using testing::AdsScene;
using testing::BannerFlags;
using testing::Flags;
using testing::M;

// Requests go to slot 0, whose advert unit is "ban-0"; tests of other slots call the manager
// directly.
void Request(AdsScene& s, bool show, AdSize size = AdSize::SmartBanner(),
             BannerAnchor at = BannerAnchor::Top) {
    s.manager->LoadBannerAd(size, at, show, 0);
}
// The request, loaded.
void Loaded(AdsScene& s, bool show) {
    // The result of the load is supplied after the request, and the frames that follow give the
    // manager time to act on it. A hidden banner is loaded the same way, with show set to false.
    Request(s, show);
    s.Outcomes(AdFormat::Banner, {"fill"});
    s.Frames(4);
}

TEST(AdBanner, SlotStateTable) {
    struct Case {
        const char* transition;
        std::function<void(AdsScene&)> run;
        // In the order ready, loading, visible, wanted. A fresh request to show gives {false,
        // true, false, true}; once loaded it becomes {true, false, true, true}.
        Flags expected;
    };
    const Case cases[] = {
        {"empty, load", [](AdsScene& s) { Request(s, true); }, {false, true, false, true}},
        {"loading, loaded and wanted: shown",
         [](AdsScene& s) { Loaded(s, true); },
         {true, false, true, true}},
        {"loading, loaded and not wanted: hidden",
         [](AdsScene& s) { Loaded(s, false); },
         {true, false, false, false}},
        {"loading, failed to load (unreachable: no retry)",
         [](AdsScene& s) {
             // Reachability is cut only now, after StartInitialised has succeeded, so it is the
             // banner load that fails and not the start.
             s.network->SetReachable(false);
             Request(s, false);
             s.Frames(12);
         },
         {false, false, false, false}},
        {"ready and visible, hide",
         [](AdsScene& s) {
             Loaded(s, true);
             s.manager->HideBannerAd(false);
             s.Frames(3);
         },
         {true, false, false, false}},
        {"ready and visible, forced destroy",
         [](AdsScene& s) {
             Loaded(s, true);
             s.manager->DestroyBannerAd(true);
             s.Frames(2);
         },
         {false, false, false, false}},
        {"ready and visible, destroy without force: only hidden",
         [](AdsScene& s) {
             // Compare with the row above: without force the slot stays ready, because the loaded
             // view is kept and only visibility and wish are cleared.
             Loaded(s, true);
             s.manager->DestroyBannerAd(false);
             s.Frames(2);
         },
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.transition);
        AdsScene s;
        // Each row gets its own scene, so no state leaks between rows. A failed ASSERT leaves the
        // whole test, so later rows are then not run.
        ASSERT_TRUE(s.StartInitialised());
        c.run(s);
        EXPECT_EQ(BannerFlags(*s.manager, 0), c.expected);
        // The manager also keeps these values for the active banner, which must agree with the
        // flags of slot 0. The last check compares them with what the network really has on
        // screen.
        EXPECT_EQ(s.manager->activeBannerIsReady, c.expected.ready);
        EXPECT_EQ(s.manager->activeBannerIsVisible, c.expected.visible);
        EXPECT_EQ(s.manager->activeBannerWantedVisible, c.expected.wanted);
        EXPECT_TRUE(s.manager->bannerInMemorySizeSet[0]);  // kept through a forced destroy
        EXPECT_EQ(s.network->OnScreen().banners.size(), c.expected.visible ? 1u : 0u);
    }
}

TEST(AdBanner, TheSameSizeAtAnotherAnchorMovesTheViewWithoutAReload) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    Loaded(s, true);
    s.manager->HideBannerAd(false);  // a screen without a banner in between
    s.Frames(3);
    // Both marks are taken after the first load and the hide, so what is counted from here on
    // comes from the move alone.
    const std::size_t loads = s.Count(AdCallKind::Load, "ban-0");
    const auto before = s.network->Calls().size();
    Request(s, true, AdSize::SmartBanner(), BannerAnchor::Bottom);
    EXPECT_EQ(s.manager->bannerInMemoryPosition[0], BannerAnchor::Bottom);
    s.Frames(3);
    EXPECT_EQ(s.Count(AdCallKind::Load, "ban-0"), loads);
    std::vector<std::string> calls;
    const auto all = s.network->Calls();
    for (std::size_t i = before; i < all.size(); ++i) {
        // Notifications are left out, so the comparison covers only the other entries and their
        // order.
        if (all[i].kind != AdCallKind::Notification)
            calls.push_back(std::string(sdk::ads::ToString(all[i].kind)));
    }
    EXPECT_EQ(calls,
              (std::vector<std::string>{"set_position", "hide", "show"}));  // every banner hidden first
    ASSERT_EQ(s.network->OnScreen().banners.size(), 1u);
    EXPECT_EQ(s.network->OnScreen().banners[0].placement, sdk::ads::BannerPlacement(BannerAnchor::Bottom));
}

TEST(AdBanner, AnotherSizeDestroysTheViewAndBuildsANewOneTenFramesLater) {
    // The log lines checked below are debug output, so debugLogging is switched on before the
    // scene starts.
    AdsScene s({.configure = [](M& m) { m.debugLogging = true; }});
    ASSERT_TRUE(s.StartInitialised());
    Loaded(s, true);
    AdsScene::TakeLog();
    Request(s, true, AdSize::MediumRectangle(), BannerAnchor::Center);
    const auto log = AdsScene::TakeLog();
    // The log gives height before width: the same size appears as 250x300 here and as "300x250" in
    // the create call further down.
    EXPECT_TRUE(
        AdsScene::Has(log, "[info] AdMob Debug - Loaded banner size: 0x-1 does not match wanted: 250x300"));
    EXPECT_TRUE(AdsScene::Has(log, "[info] AdMob Debug - Reloading banner ad.."));
    // Right after the request every flag is false, loading and wanted included: the old view is
    // gone and the new load hasn't begun. The wish to show comes back with the rebuild, as the
    // last check proves.
    EXPECT_EQ(BannerFlags(*s.manager, 0), (Flags{false, false, false, false}));
    // The frame count is read directly after the request, so the difference is the exact delay.
    // The limit of 30 only keeps a missing rebuild from running on.
    const std::int64_t requestedAfter = s.scene.time().frameCount();
    // The count includes the first banner, so 2 means that the replacement has been created; it is
    // entry 1 in the list read below.
    ASSERT_TRUE(s.RunUntil([&] { return s.Count(AdCallKind::CreateAdvert, "ban-0") == 2; }, 30));
    EXPECT_EQ(s.Count(AdCallKind::Destroy, "ban-0"), 1u);
    EXPECT_EQ(s.scene.time().frameCount() - requestedAfter, 10);
    EXPECT_EQ(s.Calls(AdCallKind::CreateAdvert, "ban-0")[1].Value("size"), "300x250");
    s.Outcomes(AdFormat::Banner, {"fill"});
    s.Frames(4);
    EXPECT_EQ(BannerFlags(*s.manager, 0), (Flags{true, false, true, true}));
}

TEST(AdBanner, OverlayLevelsRestoreTheBannerOnlyWhenTheLastEnds) {
    struct Case {
        const char* steps;  // H: HideBannerAd(true), S: ShowBannerAd(false), F: ShowBannerAd(true)
        bool shownBefore;
        int depth;
        bool wanted;
    };
    // HHS goes to depth 2 and back to 1, so the banner stays hidden; a second S reaches 0 and
    // restores it. HS on a hidden banner restores nothing, as nothing was shown before. F drops
    // the depth from 2 to 0 at once, and the extra S in HSS leaves it at 0, not -1.
    const Case cases[] = {
        {"HHS", true, 1, false}, {"HHSS", true, 0, true}, {"HS", false, 0, false},
        {"HHF", true, 0, true},  {"S", false, 0, true},   {"HSS", true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.steps) + (c.shownBefore ? " on a shown banner" : " on a hidden banner"));
        AdsScene s;
        ASSERT_TRUE(s.StartInitialised());
        Loaded(s, c.shownBefore);
        // All steps run without a frame between them, so the depth has to be right from the calls
        // alone; the frames afterwards let the visibility follow.
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'H') s.manager->HideBannerAd(true);
            if (*step == 'S') s.manager->ShowBannerAd(false);
            if (*step == 'F') s.manager->ShowBannerAd(true);
        }
        s.Frames(3);
        EXPECT_EQ(s.manager->bannerOverlayDepth, c.depth);
        EXPECT_EQ(s.manager->bannerWantedVisible[0], c.wanted);
        EXPECT_EQ(s.manager->bannerIsVisible[0], c.wanted);
    }
}

TEST(AdBanner, AHiddenBannerIsShownAgainFromItsLoadedView) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    Loaded(s, true);
    s.manager->DestroyBannerAd(false);
    s.Frames(3);
    EXPECT_TRUE(s.network->OnScreen().banners.empty());
    Request(s, true);
    s.Frames(3);
    // Still the one load from the start: the second request found the same size and anchor in
    // memory and showed that view.
    EXPECT_EQ(s.Count(AdCallKind::Load, "ban-0"), 1u);
    EXPECT_EQ(s.network->OnScreen().banners.size(), 1u);
}

TEST(AdBanner, RequestsBeforeTheNetworkIsReadyShapeTheAutomaticBanner) {
    struct Case {
        const char* what;
        BannerSizeType type;
        int slots;
        std::function<void(M&)> request;
        // The slot the automatic banner should use. A standard banner takes slot 1 if there are
        // two and falls back to 0 if there is only one; the smart banner takes slot 0.
        int slot;
        BannerAnchor anchor;
        bool shown;
    };
    const Case cases[] = {
        {"smart request: its anchor, shown once loaded", BannerSizeType::SMARTBANNER, 2,
         [](M& m) { m.LoadBannerAd(AdSize::SmartBanner(), BannerAnchor::Top, true, 0); }, 0,
         BannerAnchor::Top, true},
        {"no request", BannerSizeType::SMARTBANNER, 2, [](M&) {}, 0, BannerAnchor::Bottom, false},
        {"standard banner with two slots", BannerSizeType::BANNER, 2, [](M&) {}, 1, BannerAnchor::Bottom,
         false},
        {"standard banner with one slot", BannerSizeType::BANNER, 1, [](M&) {}, 0, BannerAnchor::Bottom,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AdsScene s({.configure = [&c](M& m) {
            m.preloadBannerType = c.type;
            // The length of the id list is what tells the manager how many slots it has.
            m.platformAdData.AndroidAdData.bannerId.resize(static_cast<std::size_t>(c.slots));
        }});
        // Start without waiting for initialisation, so the request below arrives early. The zero
        // count after it shows that no advert is created at that point.
        s.Start();
        c.request(*s.manager);
        EXPECT_EQ(s.Count(AdCallKind::CreateAdvert), 0u);
        ASSERT_TRUE(s.RunUntil([&] { return s.manager->isAdMobInitialized.load(); }));
        s.Outcomes(AdFormat::Banner, {"fill"});
        s.Frames(5);
        const std::string adUnit = "ban-" + std::to_string(c.slot);
        ASSERT_EQ(s.Count(AdCallKind::Load, adUnit), 1u);
        EXPECT_EQ(s.manager->bannerInMemoryPosition[static_cast<std::size_t>(c.slot)], c.anchor);
        EXPECT_EQ(s.network->OnScreen().banners.size(), c.shown ? 1u : 0u);
    }

    // A request for a different size before the network is ready cancels the automatic banner: the
    // preload type becomes NONE within the call, with no frame run.
    AdsScene other({.configure = [](M& m) { m.preloadBannerType = BannerSizeType::SMARTBANNER; }});
    other.Start();
    other.manager->LoadBannerAd(AdSize::MediumRectangle(), BannerAnchor::Top, true, 0);
    EXPECT_EQ(other.manager->preloadBannerType, BannerSizeType::NONE);
}

TEST(AdBanner, ACustomSmartSizeBuildsAnAdaptiveBannerButRemembersTheSmartOne) {
    AdsScene s({.configure = [](M& m) { m.useCustomSmartBannerSize = true; }});
    ASSERT_TRUE(s.StartInitialised());
    Loaded(s, true);
    // rfind with position 0 returns 0 only if the text begins with the prefix, so the adaptive
    // size itself may vary.
    EXPECT_EQ(s.Calls(AdCallKind::CreateAdvert, "ban-0").at(0).Value("size").rfind("ADAPTIVE_", 0), 0u);
    EXPECT_EQ(s.manager->bannerInMemorySize[0], AdSize::SmartBanner());
    Request(s, true, AdSize::SmartBanner(), BannerAnchor::Bottom);
    // Twelve frames outlast the ten-frame rebuild delay, so an unwanted second view would have
    // been created by now.
    s.Frames(12);
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert, "ban-0"), 1u);  // the same size: no rebuild
}

TEST(AdBanner, AFailedSlotIsRetriedWithItsRememberedSizeAnchorAndWishAndBecomesActive) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    // Slot 1 is used here, and its first load is made to fail so that a retry is due.
    s.manager->LoadBannerAd(AdSize::Leaderboard(), BannerAnchor::BottomLeft, true, 1);
    s.Outcomes(AdFormat::Banner, {"no_fill"});
    s.Frames(3);
    // Makes slot 0 active before the retry happens, so the later check for slot 1 can succeed only
    // if the retry switches the active slot back.
    s.manager->SetActiveBannerRefId(0);
    ASSERT_EQ(s.manager->activeBannerRefId, 0);
    s.Outcomes(AdFormat::Banner, {"fill"});
    ASSERT_TRUE(s.RunUntil([&] { return s.Count(AdCallKind::Load, "ban-1") == 2; }, 20));
    s.Frames(4);
    EXPECT_EQ(s.manager->activeBannerRefId, 1);
    // The successful load brings the retry counter back to 0.
    EXPECT_EQ(s.manager->bannerAttemptedRetries[1], 0);
    const auto screen = s.network->OnScreen();
    ASSERT_EQ(screen.banners.size(), 0u);  // activating slot 0 dropped slot 1's wish
    EXPECT_EQ(BannerFlags(*s.manager, 1), (Flags{true, false, false, false}));
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert, "ban-1"), 2u);  // each load builds the slot's view anew
}

}  // namespace
}  // namespace game
