// The ad manager's shared part: the start-up with its frame waits, a manager switched off or
// duplicated, the platform record, the density, the consent in every request and the mediation test
// suite.
#include "AdsFixture.h"

#include "engine/io/Settings.h"
#include "game/ads/AdNetworkSetup.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using sdk::ads::AdCall;
using sdk::ads::AdCallKind;
using sdk::ads::AdFormat;
using testing::AdsScene;
using testing::EventRecorder;
using testing::M;

// The frame in which a notification of that name was recorded (frame 1 runs at time 0).
std::int64_t FrameOfNotification(const AdsScene& s, const std::string& name) {
    // The first matching call gives the answer, and -1 means no such notification was recorded.
    // Adding 0.5 before the cast rounds to the nearest frame instead of cutting down: a time of
    // 1/60 s gives 1.5, which becomes 1, and the final + 1 makes it frame 2.
    for (const auto& c : s.network->Calls()) {
        if (c.kind == AdCallKind::Notification && c.name == name)
            return static_cast<std::int64_t>(c.time * 60.0 + 0.5) + 1;
    }
    return -1;
}

TEST(AdStartup, InitialisesFifteenFramesAfterTheNetworkThenPreloadsEverySlot) {
    EventRecorder events;
    // The debug flag is needed for the "AdMob Debug" lines checked below, and the banner type for
    // the banner load expected at the end.
    AdsScene s({.configure = [](M& m) {
        m.debugLogging = true;
        m.preloadBannerType = BannerSizeType::SMARTBANNER;
    }});
    s.Start();
    // No frame has run yet, so the network is asked to initialise during the start pass itself.
    EXPECT_EQ(s.Count(AdCallKind::Initialize), 1u);
    std::int64_t readyFrame = -1;
    // The event is static and outlives this test, while the lambda captures locals by reference.
    // The scoped handle removes the handler before those locals go away.
    auto ready = M::OnAdMobReady.SubscribeScoped([&] {
        readyFrame = s.scene.time().frameCount();
        // Raised before the first adverts are asked for.
        EXPECT_EQ(s.Count(AdCallKind::CreateAdvert), 0u);
    });
    ASSERT_TRUE(s.RunUntil([&] { return readyFrame >= 0; }));
    // Completion on the network's thread in frame 1, handed over in frame 2, then 15 frames.
    EXPECT_EQ(FrameOfNotification(s, "initialization_complete"), 1);
    EXPECT_EQ(readyFrame, 17);
    EXPECT_TRUE(s.manager->isAdMobInitialized);
    // Taking the log also empties it, so the lines are kept in a local for all the checks that
    // follow.
    const auto log = AdsScene::TakeLog();
    EXPECT_TRUE(AdsScene::Has(log, "[info] AdMob Debug - AdMob Initialization Complete!"));
    for (const char* adapter : {"Lumora", "Parrowind", "Quillfeed", "Tessmark"}) {
        EXPECT_TRUE(AdsScene::Has(log, std::string("[info] AdMob Debug - AdMob Adapter: ") + adapter));
        EXPECT_TRUE(AdsScene::Has(
            log, std::string("[info] AdMob Debug - Waited 0 frames until ") + adapter + " was ready!"));
    }
    EXPECT_EQ(s.Calls(AdCallKind::SetAppPauseOnBackground).at(0).Value("enabled"), "true");

    s.Frames(1);  // the loads asked at start-up reach the network from the queue
    // The whole list is compared, so a second ready event, or any load event raised in these
    // frames, would fail here.
    EXPECT_EQ(events.Take(), std::vector<std::string>{"OnAdMobReady"});
    EXPECT_EQ(s.Count(AdCallKind::Load, "rew-0"), 1u);
    EXPECT_EQ(s.Count(AdCallKind::Load, "ri-0"), 1u);
    EXPECT_EQ(s.Count(AdCallKind::Load, "ban-0"), 1u);
    EXPECT_EQ(s.Count(AdCallKind::Load, "int-0"), 1u);
    EXPECT_EQ(s.Count(AdCallKind::Load, "int-1"), 1u);
    // No outcome is scripted for interstitials, so the load of slot 1 stays pending: loading is
    // set, while ready, visible and wanted are not.
    EXPECT_EQ(testing::IntFlags(*s.manager, 1), (testing::Flags{false, true, false, false}));
}

TEST(AdStartup, AnAdapterThatNeverBecomesReadyIsWaitedFiveFramesAndTheOthersAreStillChecked) {
    AdsScene s({.configure = [](M& m) { m.debugLogging = true; },
                .network =
                    [](sdk::ads::AdNetworkConfig& c) {
                        // The fixture has already filled this array with 0.0 when the callback
                        // runs, so only Parrowind changes. The negative delay is how the scripted
                        // network is told that an adapter never becomes ready.
                        c.adapterReadyAfterSeconds[static_cast<std::size_t>(sdk::ads::AdapterId::Parrowind)] =
                            -1.0;
                    }});
    std::int64_t readyFrame = -1;
    auto ready = M::OnAdMobReady.SubscribeScoped([&] { readyFrame = s.scene.time().frameCount(); });
    s.Start();
    ASSERT_TRUE(s.RunUntil([&] { return readyFrame >= 0; }));
    // The usual ready frame is 17. Parrowind uses up its five waiting frames and the other
    // adapters add none, which gives frame 22: giving up on one adapter delays the start but does
    // not stop it.
    EXPECT_EQ(readyFrame, 17 + 5);
    const auto log = AdsScene::TakeLog();
    EXPECT_TRUE(AdsScene::Has(log, "[error] Waited 5 frames but Parrowind never became ready.."));
    EXPECT_TRUE(AdsScene::Has(log, "[info] AdMob Debug - Waited 0 frames until Quillfeed was ready!"));
    EXPECT_TRUE(AdsScene::Has(log, "[info] AdMob Debug - Waited 0 frames until Tessmark was ready!"));
    EXPECT_TRUE(s.manager->isAdMobInitialized);
}

TEST(AdStartup, SwitchedOffItNeverInitialisesAndLoadsShowsAndRetriesNothing) {
    EventRecorder events;
    AdsScene s({.configure = [](M& m) { m.enableAdMob = false; }});
    s.Start();
    EXPECT_TRUE(
        AdsScene::Has(AdsScene::TakeLog(), "[info] AdMob is not enabled, no adverts will be triggered!"));
    // Thirty frames go well past frame 17, in which an enabled manager would have reported that it
    // is ready.
    s.Frames(30);
    // Loads or shows of all four formats are tried through the public methods. The five frames
    // after them give anything put on the main-thread queue time to reach the network before the
    // counts are read.
    s.manager->LoadInterstitialAd(true, true);
    s.manager->ShowRewardAd(0);
    s.manager->LoadRewardedInterstitialAd(true, 0);
    s.manager->LoadBannerAd(sdk::ads::AdSize::SmartBanner(), sdk::ads::BannerAnchor::Top, true, 0);
    s.manager->ShowBannerAd(true);
    s.Frames(5);
    EXPECT_EQ(s.Count(AdCallKind::Initialize), 0u);
    EXPECT_EQ(s.Count(AdCallKind::CreateAdvert), 0u);
    EXPECT_FALSE(s.manager->isAdMobInitialized);
    EXPECT_TRUE(events.Take().empty());
}

TEST(AdStartup, ASecondManagerLeavesTheInstanceToTheFirstAndDoesNothing) {
    AdsScene s;
    // The fixture has already added its manager, so this component comes second and must not
    // replace M::instance.
    M& second = s.scene.CreateObject("Second").AddComponent<M>();
    s.Start();
    EXPECT_EQ(M::instance.Get(), s.manager);
    ASSERT_TRUE(s.RunUntil([&] { return s.manager->isAdMobInitialized.load(); }));
    // Requests reach the network from a queue, so the counts are read only after two more frames,
    // when a repeated initialisation or load by the second manager would show.
    s.Frames(2);
    EXPECT_FALSE(second.isAdMobInitialized);
    EXPECT_EQ(s.Count(AdCallKind::Initialize), 1u);
    EXPECT_EQ(s.Count(AdCallKind::Load, "int-0"), 1u);
}

TEST(AdStartup, ThePlatformPicksTheRecordAndItsSlotCounts) {
    struct Case {
        const char* os;
        int interstitials;
        const char* firstInterstitial;
        bool error;
    };
    // Android keeps the two ids given by the fixture, iOS has the single id set below, and the
    // unknown system has no record, so its slot arrays must be empty.
    for (const Case c : {Case{"android", 2, "int-0", false}, Case{"ios", 1, "ios-int-0", false},
                         Case{"other", 0, "", true}}) {
        SCOPED_TRACE(c.os);
        AdsScene s({.settings = {std::string("platform.os=") + c.os},
                    .configure = [](M& m) { m.platformAdData.IosAdData.interstitialId = {"ios-int-0"}; }});
        s.Start();
        EXPECT_EQ(AdsScene::Has(AdsScene::TakeLog(),
                                "[error] Unknown runtime platform! We don't know which admob ids to use!"),
                  c.error);
        EXPECT_EQ(s.manager->totalIntSlots, c.interstitials);
        EXPECT_EQ(s.manager->intIsReady.size(), static_cast<std::size_t>(c.interstitials));
        // An unknown platform is not fatal: the manager still finishes its initialisation, only
        // with nothing to load.
        ASSERT_TRUE(s.RunUntil([&] { return s.manager->isAdMobInitialized.load(); }));
        s.Frames(2);
        EXPECT_EQ(s.Count(AdCallKind::Load, c.firstInterstitial), c.error ? 0u : 1u);
    }
    // A system named "other" is accepted and leads to the logged error above, whereas a name the
    // settings reader does not know is rejected with an exception.
    engine::Settings bad;
    bad.Override("platform.os=windows");
    EXPECT_THROW(RuntimePlatformFromSettings(bad), engine::SettingsError);
}

TEST(AdStartup, TheDensityComesFromTheBridgeAndFallsBackTo160) {
    {
        // The block destroys the first scene before the next one is built. M::instance is static,
        // so a manager still alive here would make the next one a duplicate that does nothing.
        AdsScene withDevice;
        withDevice.Start();
        EXPECT_EQ(withDevice.manager->scrDPI, 480.0f);
        // Density-independent units are based on 160 dpi, so 480 pixels at 480 dpi are 480 * 160 /
        // 480 = 160. With the fallback density below the factor is 1 and 320 pixels stay 320.
        EXPECT_EQ(withDevice.manager->PxToDp(480.0f), 160.0f);
    }
    AdsScene noDevice({.platform = false});
    noDevice.Start();
    EXPECT_TRUE(AdsScene::Has(AdsScene::TakeLog(), "[error] DPI checks failed! Falling back to default!"));
    EXPECT_EQ(noDevice.manager->scrDPI, 160.0f);
    EXPECT_EQ(noDevice.manager->PxToDp(320.0f), 320.0f);
}

// What one load told the network and its adapters.
struct Consent {
    std::string npa, parrowind, tessmarkAvailable, lumora, quillfeed;
    bool operator==(const Consent&) const = default;
};

// Only npa belongs to the given ad unit, from its latest load. The adapter values are whatever
// each adapter was told last, by any request, so call this before another load can overwrite them.
// Without a load npa stays empty, because back() on an empty list is undefined.
Consent LastConsent(const AdsScene& s, const std::string& adUnit) {
    const auto loads = s.Calls(AdCallKind::Load, adUnit);
    Consent c;
    if (!loads.empty()) c.npa = loads.back().Value("npa");
    c.parrowind = s.network->parrowind().told()["gdpr_consent"];
    c.tessmarkAvailable = s.network->tessmark().told()["gdpr_consent_available"];
    c.lumora = s.network->lumora().told()["data_use_consent"];
    c.quillfeed = s.network->quillfeed().told()[std::string(sdk::ads::QuillfeedAdapter::kGdprConsentKey)];
    return c;
}

TEST(AdStartup, EveryRequestCarriesTheConsentAsItWasWhenTheLoadWasAsked) {
    // The npa value runs opposite to the others: it is "1" on refusal and "0" on consent, while
    // the adapters are told "0" or "false" on refusal.
    const Consent refused{"1", "0", "false", "false", "false"};
    const Consent granted{"0", "1", "true", "true", "true"};
    // The value -1 stands for a preference that was never stored, since the seed then writes
    // nothing. Only an exact 1 counts as consent; a missing key, 0 and 2 are all refusals.
    for (const int stored : {-1, 0, 1, 2}) {
        SCOPED_TRACE(stored);
        AdsScene s({.seed = [stored](engine::Preferences& p) {
            if (stored >= 0) p.SetInt(M::PREF_PERSONALISATION, stored);
        }});
        ASSERT_TRUE(s.StartInitialised());
        EXPECT_EQ(s.manager->IsPersonalisationGranted(), stored == 1);
        EXPECT_EQ(LastConsent(s, "rew-0"), stored == 1 ? granted : refused);
    }
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    // The two interstitial loads asked at start-up are still waiting for an outcome, so they take
    // these fills. Both slots can then be destroyed and loaded again, one on each side of the
    // consent change.
    s.Outcomes(AdFormat::Interstitial, {"fill", "fill"});
    s.Frames(2);
    s.manager->DestroyInterstitialAd(0);
    s.manager->LoadInterstitialAd(false, true, 0);  // asked before the consent changes
    s.manager->SetPersonalisationGranted(true);
    // The fallback of -1 differs from both consent values, so a key that was never written cannot
    // pass as a stored one.
    EXPECT_EQ(s.prefs->GetInt(M::PREF_PERSONALISATION, -1), 1);
    s.Frames(1);
    // The request reached the network after consent was granted, yet it carries the refusal that
    // held when LoadInterstitialAd was called. Building it later, when the queue runs, would break
    // this.
    EXPECT_EQ(s.Calls(AdCallKind::Load, "int-0").back().Value("npa"), "1");
    s.manager->DestroyInterstitialAd(1);
    s.manager->LoadInterstitialAd(false, true, 1);
    s.Frames(1);
    EXPECT_EQ(LastConsent(s, "int-1"), granted);
    EXPECT_EQ(s.network->parrowind().told()["gdpr_required"], "true");

    s.manager->SetMatureUser(true);
    EXPECT_TRUE(s.manager->IsMatureUser());
    EXPECT_EQ(s.prefs->GetInt(M::PREF_MATURE, -1), 1);
}

TEST(AdStartup, TestModeRegistersTheSimulatorThenTheRecordsDevicesAndTheChildTagIsNeverLeftOut) {
    {
        AdsScene s({.configure = [](M& m) {
            m.enableTestMode = true;
            m.platformAdData.AndroidAdData.testDeviceIds = {"device-a", "device-b"};
        }});
        ASSERT_TRUE(s.StartInitialised());
        const AdCall load = s.Calls(AdCallKind::Load, "rew-0").at(0);
        EXPECT_EQ(load.Value("config.test_devices"), "SIMULATOR,device-a,device-b");
        EXPECT_EQ(load.Value("config.child_directed"), "false");
        EXPECT_EQ(s.network->parrowind().told()["test_mode"], "true");
    }

    // Test mode stays off here, so the child tag is checked on its own. The tag is sent in both
    // states, as "false" above and as "true" here, and not only when it is set.
    AdsScene child(
        {.configure = [](M& m) { m.platformAdData.AndroidAdData.tagForChildDirectedTreatment = true; }});
    ASSERT_TRUE(child.StartInitialised());
    EXPECT_EQ(child.Calls(AdCallKind::Load, "rew-0").at(0).Value("config.test_devices"), "");
    EXPECT_EQ(child.Calls(AdCallKind::Load, "rew-0").at(0).Value("config.child_directed"), "true");
}

TEST(AdStartup, ThePixelToPointFactorIsMeasuredOnceOnAStandardBanner) {
    AdsScene s;
    // The scene is started but no frame is run, so the start-up loads have not created any adverts
    // and the measuring banner is the only one on record.
    s.Start();
    // 320 dp at 480 dpi is 960 pixels.
    EXPECT_FLOAT_EQ(s.manager->GetPixelToPointFactor(), 320.0f / 960.0f);
    EXPECT_FLOAT_EQ(s.manager->PxToPt(960.0f), 320.0f);
    const auto created = s.Calls(AdCallKind::CreateAdvert);
    // Two conversions were made above but one advert was created, so the second call reused the
    // stored factor.
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].adUnitId, "ban-0");
    EXPECT_EQ(created[0].Value("size"), "320x50");
    EXPECT_EQ(created[0].Value("position"), "top_left");
}

TEST(AdStartup, TheMediationTestSuiteTurnsOnDebugAndTestModeAndLogsItsClose) {
    AdsScene s;
    ASSERT_TRUE(s.StartInitialised());
    s.manager->ShowMediationTestSuite();
    EXPECT_TRUE(s.manager->debugLogging);
    EXPECT_TRUE(s.manager->enableTestMode);
    EXPECT_FALSE(s.network->OnScreen().testSuiteOpen);  // shown from the main-thread queue
    s.Frames(1);
    EXPECT_TRUE(s.network->OnScreen().testSuiteOpen);
    // No consent is stored in this scene, so the test suite's request carries the refusal value
    // like an ordinary load.
    EXPECT_EQ(s.Calls(AdCallKind::SetTestSuiteRequest).at(0).Value("npa"), "1");
    // Earlier lines are dropped so that the line found below can only come from the close.
    AdsScene::TakeLog();
    ASSERT_TRUE(s.network->CloseTestSuite());
    s.Frames(1);
    EXPECT_TRUE(AdsScene::Has(AdsScene::TakeLog(), "[info] Mediation test suite closed."));
}

}  // namespace
}  // namespace game
