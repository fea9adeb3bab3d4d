// The network's SDK side: loads end as the scripted queue or the seeded random mode says, on worker
// threads; initialisation reports every adapter, late or never ready; requests, configuration and each
// adapter's consent are recorded as the app gave them.
#include "sdk/ads/AdNetwork.h"

#include "AdTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

namespace sdk::ads {
namespace {

using namespace test;
using Kind = ScriptedOutcome::Kind;

// One advert of any format, loaded with an empty request; its notifications go to events.
class AnyAdvert {
  public:
    AnyAdvert(AdNetwork& network, AdFormat format, const std::string& adUnitId, Events& events) {
        switch (format) {
            case AdFormat::Banner:
                banner_ =
                    std::make_unique<BannerView>(network, adUnitId, AdSize::Banner(), BannerAnchor::Top);
                banner_->Hide();  // only the load's own notification
                Start(*banner_, events);
                break;
            case AdFormat::Interstitial:
                interstitial_ = std::make_unique<InterstitialAd>(network, adUnitId);
                Start(*interstitial_, events);
                break;
            case AdFormat::Rewarded:
                rewarded_ = std::make_unique<RewardedAd>(network, adUnitId);
                Start(*rewarded_, events);
                break;
            case AdFormat::RewardedInterstitial:
                // This format has no object to call Load on: the advert arrives in the callback,
                // so there is nothing to watch beforehand. The callback writes the same texts that
                // the checks expect from the other formats, and it reads the error when there is
                // no advert.
                RewardedInterstitialAd::Load(
                    network, adUnitId, {}, [&events](auto ad, const std::optional<LoadError>& error) {
                        events.Add(ad ? "loaded"
                                      : "failed_to_load " + std::to_string(error->code) + " " +
                                            error->message);
                    });
                break;
        }
    }

  private:
    // Handlers are attached before the load starts, so a notification that comes at once from a
    // worker thread is not missed.
    template <typename Ad>
    static void Start(Ad& ad, Events& events) {
        test::Watch(ad, events);
        ad.Load(AdRequest{});
    }

    // At most one of these is set, depending on the format. Holding the advert here keeps it alive
    // while the test moves the clock towards the end of its load.
    std::unique_ptr<BannerView> banner_;
    std::unique_ptr<InterstitialAd> interstitial_;
    std::unique_ptr<RewardedAd> rewarded_;
};

TEST(AdNetworkLoads, EachFormatTakesItsScriptedOutcomeAfterItsLatencyOnAWorkerThread) {
    struct Case {
        const char* outcome;
        const char* event;
        double latency;
    };
    // The part after the @ is the latency in seconds, zero when left out, and the number after the
    // colon is the error code. A no-fill needs no number and reports code 3.
    const Case cases[] = {
        {"fill@0.5", "loaded", 0.5},
        {"no_fill", "failed_to_load 3 No fill.", 0.0},
        {"error:7@0.25", "failed_to_load 7 Error 7.", 0.25},
    };
    AdNetwork network(test::Scripted());
    // AdvanceTime takes a point in time, not a step, and one network serves all formats, so the
    // time reached is carried from case to case.
    double now = 0.0;
    for (AdFormat format : kAdFormats) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(ToString(format)) + " " + c.outcome);
            network.SetOutcomes(format, {ParseScriptedOutcome(c.outcome)});
            Events events;
            AnyAdvert ad(network, format, "unit", events);
            // The outcome leaves the queue as soon as the load is asked for, even when its latency
            // has yet to pass.
            EXPECT_EQ(network.QueuedOutcomes(format), 0u);
            // A load with no latency has no earlier moment to look at, and subtracting 0.01 would
            // ask for a time before the current one. For the first case the load is still pending
            // at 0.49 and has ended at 0.5.
            if (c.latency > 0.0) {
                network.AdvanceTime(now + c.latency - 0.01);
                EXPECT_TRUE(events.Get().empty());
                EXPECT_EQ(network.PendingLoads(format), 1u);
            }
            now += c.latency;
            network.AdvanceTime(now);
            EXPECT_EQ(events.Get(), Strings{c.event});
            // None of the notifications may arrive on the test's own thread, even though that
            // thread drives the clock.
            EXPECT_TRUE(events.NoneOn(std::this_thread::get_id()));
        }
    }
}

TEST(AdNetworkLoads, ALoadWaitsForAnOutcomeAndAHeldOneForItsRelease) {
    AdNetwork network(test::Scripted());
    Events events;
    InterstitialAd ad(network, "inter-1");
    test::Watch(ad, events);
    ad.Load(AdRequest{});
    network.AdvanceTime(10.0);
    EXPECT_TRUE(events.Get().empty());  // nothing scripted yet: the load waits
    network.SetOutcomes(AdFormat::Interstitial, {ParseScriptedOutcome("fill@held")});
    // The load has picked up the new outcome, but a held one has no due time, so moving the clock
    // does not end it.
    network.AdvanceTime(20.0);
    EXPECT_TRUE(events.Get().empty());
    // Releasing returns the number of loads let go and makes them due, but does not end them. The
    // notification waits for the next advance, which may be to the time already reached.
    EXPECT_EQ(network.ReleaseHeld(AdFormat::Interstitial), 1u);
    EXPECT_FALSE(ad.IsLoaded());
    network.AdvanceTime(20.0);
    EXPECT_EQ(events.Get(), Strings{"loaded"});
    EXPECT_TRUE(ad.IsLoaded());
}

TEST(AdNetworkLoads, LoadErrorsCarryTheirTextAndMediationResponse) {
    AdNetworkConfig config = test::Scripted();
    // The values follow the adapter order Lumora, Parrowind, Quillfeed, Tessmark. A negative value
    // means never ready, so Parrowind takes no part in the load below.
    config.adapterReadyAfterSeconds = {0.0, -1.0, 0.0, 0.0};
    // Without a delay the offline error is due at once, so the second advance to 1.5 is enough to
    // deliver it.
    config.networkErrorDelaySeconds = 0.0;
    AdNetwork network(config);
    // A null callback is accepted. Initialisation still has to run, so that the adapters set to
    // 0.0 are ready when the load asks them.
    network.Initialize(nullptr);
    network.AdvanceTime(1.0);
    network.SetOutcomes(AdFormat::Rewarded, {Outcome(Kind::NoFill, 0.5)});

    // The handlers add errors from a worker thread, so the list is guarded by this lock.
    std::mutex mutex;
    std::vector<LoadError> errors;
    auto load = [&](RewardedAd& ad) {
        ad.AddFailedToLoadHandler([&](const LoadError& e) {
            std::lock_guard lock(mutex);
            errors.push_back(e);
        });
        ad.Load(AdRequest{});
    };
    RewardedAd first(network, "reward-1");
    load(first);
    network.AdvanceTime(1.5);
    network.SetReachable(false);
    RewardedAd second(network, "reward-1");
    load(second);
    network.AdvanceTime(1.5);

    // Stops the test here if an error is missing, since the lines below index both entries.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].ToString(), "LoadError 3 (sdk.ads): No fill.");
    // Each ready adapter is listed with the load's latency of 0.50 s and its result. The one that
    // is not ready keeps its place in the order but has no time, because it was not asked.
    EXPECT_EQ(
        errors[0].MediationResponseText(),
        "response r-1 not filled: Lumora 0.50 s No fill.; Parrowind not ready; Quillfeed 0.50 s No fill.; "
        "Tessmark 0.50 s No fill.");
    EXPECT_EQ(errors[1].code, kLoadErrorNetwork);
    EXPECT_EQ(errors[1].response.adapters.size(), 0u);  // the request never reached the servers
    EXPECT_EQ(network.QueuedOutcomes(AdFormat::Rewarded), 0u);
}

TEST(AdNetworkLoads, RandomModeReplaysFromItsSeedAndFollowsTheFillRate) {
    // Each run builds its own network from the seed and shares nothing with the others, so equal
    // results can come from the seed alone.
    auto run = [](std::uint64_t seed) {
        AdNetworkConfig config;
        config.drivenClock = true;
        config.seed = seed;
        config.defaultBehaviour.fillRate = 0.5;
        config.defaultBehaviour.minLatencySeconds = 0.1;
        config.defaultBehaviour.maxLatencySeconds = 0.9;
        AdNetwork network(config);
        Events events;
        // Keeps the adverts of all 40 loads alive until the run has ended.
        std::vector<std::unique_ptr<InterstitialAd>> ads;
        for (int i = 0; i < 40; ++i) {
            ads.push_back(std::make_unique<InterstitialAd>(network, "inter"));
            test::Watch(*ads.back(), events);
            ads.back()->Load(AdRequest{});
            // Load i starts at second i, because the previous round ended there. It must end
            // between i + 0.1 and i + 0.9, so at i + 0.09 just the i earlier loads have reported,
            // and by i + 1.0 this one has too.
            network.AdvanceTime(i + 0.09);
            EXPECT_EQ(events.Get().size(), static_cast<std::size_t>(i));  // no load is faster than 0.1 s
            network.AdvanceTime(i + 1.0);                                 // nor slower than 0.9 s
        }
        return events.Get();
    };
    const Strings first = run(7);
    ASSERT_EQ(first.size(), 40u);
    EXPECT_EQ(run(7), first);
    const auto filled = std::count(first.begin(), first.end(), "loaded");
    // A fill rate of 0.5 over 40 loads gives 20 on average with a spread of about 3, so 11 to 29
    // leaves roughly three spreads on either side. The fixed seed makes the count the same on each
    // run.
    EXPECT_GT(filled, 10);
    EXPECT_LT(filled, 30);
}

TEST(AdNetworkInitialisation, ReportsEveryAdapterAndOneThatNeverBecomesReady) {
    AdNetworkConfig config = test::Scripted();
    config.initDelaySeconds = 0.3;
    config.adapterReadyAfterSeconds = {0.0, 1.0, -1.0, 0.2};  // Parrowind late, Quillfeed never
    AdNetwork network(config);
    std::mutex mutex;
    std::optional<InitializationStatus> status;
    std::thread::id thread;
    // The status is copied out of the callback so that it can be asked again later, after the
    // callback has returned.
    network.Initialize([&](const InitializationStatus& s) {
        std::lock_guard lock(mutex);
        status = s;
        thread = std::this_thread::get_id();
    });
    // The callback comes at the initialisation delay and does not wait for slow adapters. At 0.3 s
    // Parrowind, which needs 1.0 s, is still listed, as not ready.
    network.AdvanceTime(0.3);
    std::lock_guard lock(mutex);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(thread, std::this_thread::get_id());
    Strings names;
    for (const auto& a : status->adapters()) names.push_back(a.name());
    EXPECT_EQ(names, (Strings{"Lumora", "Parrowind", "Quillfeed", "Tessmark"}));
    EXPECT_EQ(status->Find("Lumora")->state(), AdapterState::Ready);
    EXPECT_EQ(status->Find("Parrowind")->state(), AdapterState::NotReady);
    EXPECT_EQ(status->Find("Parrowind")->description(), "Adapter is still initialising.");
    // The lock taken above is still held during this advance. That works because the callback has
    // already run; a further call to it would wait for the lock.
    network.AdvanceTime(1000.0);
    EXPECT_EQ(status->Find("Parrowind")->state(), AdapterState::Ready);  // the status is live
    EXPECT_EQ(status->Find("Quillfeed")->state(), AdapterState::NotReady);
    // The adapter object must give the same answer as the status that was handed out earlier.
    EXPECT_EQ(network.quillfeed().state(), AdapterState::NotReady);
}

TEST(AdNetworkConsent, EachAdapterKeepsWhatItWasToldInItsOwnForm) {
    AdNetwork network(test::Scripted());
    // Each adapter takes consent in its own shape: a flag, separate calls with a text value, a
    // keyed flag, or a map of texts. What it was told is kept as texts, so a flag becomes "true"
    // or "false".
    network.lumora().SetDataUseConsent(false);
    network.parrowind().SetUserId("user-42");
    network.parrowind().SetTestMode(true);
    network.parrowind().SetGdprRequired(true);
    network.parrowind().SetGdprConsent("0");
    network.quillfeed().SetPrivacyMetadata(QuillfeedAdapter::kGdprConsentKey, false);
    network.tessmark().SetConsent({{"gdpr_consent_available", "true"}, {"gdpr", "1"}});
    // The second map overwrites the same keys, so the adapter keeps the latest values while the
    // call record below counts both calls.
    network.tessmark().SetConsent({{"gdpr_consent_available", "false"}, {"gdpr", "1"}});

    using Told = std::map<std::string, std::string>;
    EXPECT_EQ(network.lumora().told(), (Told{{"data_use_consent", "false"}}));
    EXPECT_EQ(network.parrowind().told(), (Told{{"gdpr_consent", "0"},
                                                {"gdpr_required", "true"},
                                                {"test_mode", "true"},
                                                {"user_id", "user-42"}}));
    EXPECT_EQ(network.quillfeed().told(), (Told{{"privacy.gdpr_consent", "false"}}));
    EXPECT_EQ(network.tessmark().told(), (Told{{"gdpr", "1"}, {"gdpr_consent_available", "false"}}));

    // Bad values are refused and change nothing.
    EXPECT_THROW(network.parrowind().SetGdprConsent("yes"), std::invalid_argument);
    EXPECT_THROW(network.quillfeed().SetPrivacyMetadata("gdpr", true), std::invalid_argument);
    EXPECT_THROW(network.tessmark().SetConsent({{"gdpr", "true"}}), std::invalid_argument);
    EXPECT_EQ(network.parrowind().told().at("gdpr_consent"), "0");
    EXPECT_EQ(network.tessmark().told().size(), 2u);

    std::size_t consentCalls = 0;
    for (const AdCall& call : network.Calls()) {
        if (call.kind == AdCallKind::SetConsent) ++consentCalls;
    }
    // One call for Lumora, four for Parrowind, one for Quillfeed and two for Tessmark make 8. The
    // user id and test mode calls therefore count as consent calls, and the three refused ones
    // leave no record.
    EXPECT_EQ(consentCalls, 8u);
}

TEST(AdNetworkRecord, LoadsCarryTheirExtrasAndTheConfigurationInForceWhenAsked) {
    AdNetwork network(test::Scripted());
    network.SetRequestConfiguration(RequestConfiguration::Builder()
                                        .SetTestDeviceIds({"SIMULATOR", "dev-1"})
                                        .SetTagForChildDirectedTreatment(ChildDirectedTag::False)
                                        .Build());
    InterstitialAd ad(network, "inter-1");
    // The same key is added twice and the later value wins, so the record shows "1".
    ad.Load(AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").Build());
    // Clearing the configuration after the load must not alter what was recorded for it: the load
    // keeps the values that were in force when it was asked for.
    network.SetRequestConfiguration(RequestConfiguration{});
    network.SetIosAppPauseOnBackground(true);

    const auto calls = network.Calls();
    const auto load =
        std::find_if(calls.begin(), calls.end(), [](const AdCall& c) { return c.kind == AdCallKind::Load; });
    // Stops before the iterator is used if no load was recorded.
    ASSERT_NE(load, calls.end());
    EXPECT_EQ(load->adUnitId, "inter-1");
    EXPECT_EQ(load->format, "interstitial");
    EXPECT_EQ(load->Value("npa"), "1");
    EXPECT_EQ(load->Value("config.test_devices"), "SIMULATOR,dev-1");
    EXPECT_EQ(load->Value("config.child_directed"), "false");
    EXPECT_EQ(calls.back().kind, AdCallKind::SetAppPauseOnBackground);
    EXPECT_EQ(calls.back().Value("enabled"), "true");
    EXPECT_EQ(calls.back().Value("applies"), "false");  // an Android run
    // The setting is stored even where it does not apply, so the getter returns true although the
    // record says it has no effect on this platform.
    EXPECT_TRUE(network.iosAppPauseOnBackground());
    EXPECT_EQ(network.requestConfiguration().childDirectedTag(), ChildDirectedTag::Unspecified);
}

TEST(AdNetworkConfigCheck, BadValuesAreRefusedNamingTheField) {
    // Builds a network from a default configuration with one change and returns the error text. If
    // the network accepts the value the text is empty, so the search for a field name finds
    // nothing and the check fails.
    const auto error = [](auto change) {
        AdNetworkConfig config;
        change(config);
        try {
            AdNetwork network(config);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string();
    };
    // A bad value set for one advert unit has to name both the unit and the field, so the person
    // configuring it can find the entry.
    EXPECT_NE(
        error([](AdNetworkConfig& c) { c.adUnits["unit-9"].fillRate = 1.5; }).find("\"unit-9\": fillRate"),
        std::string::npos);
    EXPECT_NE(error([](AdNetworkConfig& c) {
                  c.defaultBehaviour.maxLatencySeconds = 0.0;
              }).find("maxLatencySeconds"),
              std::string::npos);
    EXPECT_NE(error([](AdNetworkConfig& c) { c.screen.dpi = 0.0f; }).find("dpi"), std::string::npos);
    // The refused texts are a misspelt outcome, an error code on an outcome that takes none, and a
    // negative latency.
    EXPECT_THROW(ParseScriptedOutcome("fil"), std::invalid_argument);
    EXPECT_THROW(ParseScriptedOutcome("fill:3"), std::invalid_argument);
    EXPECT_THROW(ParseScriptedOutcome("no_fill@-1"), std::invalid_argument);
    // A code and a hold can be combined: the part before the @ is read as usual, and "held" takes
    // the place of the seconds.
    const ScriptedOutcome held = ParseScriptedOutcome("error:2@held");
    EXPECT_EQ(held.kind, Kind::Error);
    EXPECT_EQ(held.errorCode, 2);
    EXPECT_TRUE(held.held);
}

}  // namespace
}  // namespace sdk::ads
