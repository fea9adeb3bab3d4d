/*
 * Exposes the adverts to automation scripts, as a state section to read and as verbs that act on
 * the ad network. The section gathers the event log, the network's screen and the live manager's
 * slots into JSON each time it is asked for. The verbs look the network up in the scene's services
 * when they run and fail the script with a message if it is absent. Scripted load outcomes are
 * remembered per ad unit in a scene service, so later calls build on earlier ones.
 */
#include "game/ads/AdsAutomation.h"

#include "engine/automation/AutomationRegistry.h"
#include "engine/automation/VerbArgs.h"
#include "engine/core/Scene.h"
#include "engine/io/Settings.h"
#include "game/ads/AdEventLog.h"
#include "game/ads/AdMob_Manager.h"
#include "game/ads/AdNetworkSetup.h"
#include "sdk/ads/AdNetwork.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::VerbArgs;
using nlohmann::json;
using M = AdMob_Manager;

// Makes one JSON object per slot, with the size of ready setting the count. A shorter flag array
// reads as its default, and a missing id list or entry gives an empty ad_unit. Each value is
// loaded on its own, so a row can mix moments if a notification thread writes in between.
json Slots(const AtomicSlots<bool>& ready, const AtomicSlots<bool>& loading, const AtomicSlots<bool>& visible,
           const AtomicSlots<bool>& wanted, const AtomicSlots<int>& retries,
           const std::vector<std::string>* ids) {
    json slots = json::array();
    for (std::size_t i = 0; i < ready.size(); ++i) {
        const int n = static_cast<int>(i);
        slots.push_back({{"ad_unit", ids && i < ids->size() ? (*ids)[i] : std::string()},
                         {"ready", ready[n]},
                         {"loading", loading[n]},
                         {"visible", visible[n]},
                         {"wanted_visible", wanted[n]},
                         {"retries", retries[n]}});
    }
    return slots;
}

json ScreenJson(const sdk::ads::ScreenState& screen) {
    json banners = json::array();
    for (const auto& b : screen.banners) {
        banners.push_back({{"ad_unit", b.adUnitId},
                           {"size", b.size.ToString()},
                           {"placement", sdk::ads::ToString(b.placement)},
                           {"x", b.rect.x},
                           {"y", b.rect.y},
                           {"width", b.rect.width},
                           {"height", b.rect.height},
                           {"test", b.testAd}});
    }
    json out = {{"banners", std::move(banners)}, {"test_suite_open", screen.testSuiteOpen}};
    // The full_screen key exists only while such an advert is up, so a script can test for the key
    // itself.
    if (const auto& f = screen.fullScreen) {
        out["full_screen"] = {{"format", std::string(sdk::ads::ToString(f->format))},
                              {"ad_unit", f->adUnitId},
                              {"elapsed", f->elapsedSeconds},
                              {"duration", f->durationSeconds},
                              {"close_button", f->closeButtonAvailable},
                              {"reward_seconds_left", f->rewardSecondsLeft},
                              {"reward_earned", f->rewardEarned},
                              {"reward", {{"type", f->reward.type}, {"amount", f->reward.amount}}},
                              {"test", f->testAd}};
    }
    return out;
}

// Builds the section in layers: the events are always there, screen and reachable need a network,
// and the rest needs a live manager. Scripts should check "manager" before reading the keys after
// it.
json AdsState(engine::Scene& scene, const AdEventLog& log) {
    json events = json::array();
    for (const AdEventLog::Entry& e : log.Entries()) {
        json entry = {{"seq", e.seq}, {"name", e.name}};
        // An event without detail leaves the key out rather than giving an empty string.
        if (!e.detail.empty()) entry["detail"] = e.detail;
        events.push_back(std::move(entry));
    }
    json out = {{"events", std::move(events)}, {"events_total", log.total()}};
    auto* network = scene.services().Get<sdk::ads::AdNetwork>();
    if (network) {
        out["screen"] = ScreenJson(network->OnScreen());
        out["reachable"] = network->reachable();
    }
    M* m = M::instance.Get();
    out["manager"] = m != nullptr;
    if (!m) return out;
    // May be null, in which case the slots are still listed, with empty ad unit ids.
    const PlatformAdData* data = m->cachedPlatformDataRef;
    out["enabled"] = m->enableAdMob;
    out["initialised"] = m->isAdMobInitialized.load();
    out["platform"] = std::string(ToString(m->runtimePlatform()));
    out["personalisation_granted"] = m->isGrantedPersonalisation;
    out["mature_user"] = m->isMatureUser;
    out["test_mode"] = m->enableTestMode;
    out["interstitial"] = {
        {"slots", Slots(m->intIsReady, m->intIsLoading, m->intIsVisible, m->intWantedVisible,
                        m->intAttemptedRetries, data ? &data->interstitialId : nullptr)},
        {"wait_screen", m->isIntLoadingScreenActive}};
    out["rewarded"] = {
        {"slots", Slots(m->rewardIsReady, m->rewardIsLoading, m->rewardIsVisible, m->rewardWantedVisible,
                        m->rewardAttemptedRetries, data ? &data->rewardId : nullptr)}};
    out["rewarded_interstitial"] = {
        {"slots", Slots(m->rewardedIntIsReady, m->rewardedIntIsLoading, m->rewardedIntIsVisible,
                        m->rewardedIntWantedVisible, m->rewardedIntAttemptedRetries,
                        data ? &data->rewardedInterstitialId : nullptr)}};
    json banners = Slots(m->bannerIsReady, m->bannerIsLoading, m->bannerIsVisible, m->bannerWantedVisible,
                         m->bannerAttemptedRetries, data ? &data->bannerId : nullptr);
    // Adds the remembered size and position to the rows Slots made. The separate Set flags tell a
    // remembered value from an unset one, which is reported as an empty string.
    for (std::size_t i = 0; i < banners.size() && i < m->bannerInMemorySize.size(); ++i) {
        banners[i]["size"] =
            m->bannerInMemorySizeSet[i] ? m->bannerInMemorySize[i].ToString() : std::string();
        banners[i]["position"] = m->bannerInMemoryPositionSet[i]
                                     ? std::string(sdk::ads::ToString(m->bannerInMemoryPosition[i]))
                                     : std::string();
    }
    out["banner"] = {{"slots", std::move(banners)},
                     {"active", m->activeBannerRefId.load()},
                     {"overlay_depth", m->bannerOverlayDepth},
                     {"prev_state", m->bannerPrevState}};
    return out;
}

// What the network serves for the next loads of one format: every ad unit of the format in the
// manager's record ends its loads that way, after that long.
class AdOutcomes {
  public:
    explicit AdOutcomes(sdk::ads::AdUnitBehaviour base) : base_(std::move(base)) {}

    // Forces the outcome through the rates: Fill sets them to 1 and 0, Error to 0 and 1, and
    // NoFill sets both to 0. The other settings of the behaviour stay as they were.
    void Apply(sdk::ads::AdNetwork& network, const std::vector<std::string>& adUnits,
               sdk::ads::ScriptedOutcome::Kind kind, std::optional<double> seconds) {
        for (const std::string& id : adUnits) {
            // The base is copied only the first time an id is seen. Later calls edit the kept
            // copy, so a latency set earlier lasts: after an error with 2 seconds, a fill without
            // seconds still takes 2.
            auto [it, added] = units_.try_emplace(id, base_);
            sdk::ads::AdUnitBehaviour& b = it->second;
            b.fillRate = kind == sdk::ads::ScriptedOutcome::Kind::Fill ? 1.0 : 0.0;
            b.errorRate = kind == sdk::ads::ScriptedOutcome::Kind::Error ? 1.0 : 0.0;
            // Equal limits make the latency exact. Zero seconds is a given value too, and differs
            // from leaving the argument out.
            if (seconds) b.minLatencySeconds = b.maxLatencySeconds = *seconds;
            network.SetAdUnitBehaviour(id, b);
        }
    }

  private:
    sdk::ads::AdUnitBehaviour base_;
    std::map<std::string, sdk::ads::AdUnitBehaviour> units_;
};

// Compares with the SDK's own names, so the spelling must match exactly, including case. Any other
// text gives nullopt.
std::optional<sdk::ads::ScriptedOutcome::Kind> ParseOutcome(std::string_view text) {
    using Kind = sdk::ads::ScriptedOutcome::Kind;
    for (Kind kind : {Kind::Fill, Kind::NoFill, Kind::Error}) {
        if (text == sdk::ads::ToString(kind)) return kind;
    }
    return std::nullopt;
}

// Returns a pointer into data, valid only as long as the record is. A new format needs a case
// here, because ads_outcome dereferences the result.
const std::vector<std::string>* AdUnitsOf(const PlatformAdData& data, sdk::ads::AdFormat format) {
    switch (format) {
        case sdk::ads::AdFormat::Banner:
            return &data.bannerId;
        case sdk::ads::AdFormat::Interstitial:
            return &data.interstitialId;
        case sdk::ads::AdFormat::Rewarded:
            return &data.rewardId;
        case sdk::ads::AdFormat::RewardedInterstitial:
            return &data.rewardedInterstitialId;
    }
    return nullptr;
}

sdk::ads::AdNetwork& Network(engine::Scene& scene, const VerbArgs& args) {
    auto* network = scene.services().Get<sdk::ads::AdNetwork>();
    // Fail has to leave the function, as the pointer is dereferenced on the next line.
    if (!network) args.Fail("no ad network in this scene");
    return *network;
}

// The record the manager loads from: the live manager's, or, before the scene has started (a script's
// first line), the one the manager will choose when it wakes: the first active one's, for "platform.os".
const PlatformAdData* PlatformRecord(engine::Scene& scene, const VerbArgs& args) {
    if (M* live = M::instance.Get()) return live->GetPlatformAdData();
    // Once the scene has started, no live manager means there is no record to use; looking for a
    // component is only for the time before it wakes.
    if (scene.started()) return nullptr;
    const M* coming = scene.FindObjectOfType<M>();
    if (!coming) return nullptr;
    // Android stands when the scene has no settings service. Settings that cannot be turned into a
    // platform fail the verb with the error's own text.
    RuntimePlatform platform = RuntimePlatform::Android;
    if (const auto* settings = scene.services().Get<engine::Settings>()) {
        try {
            platform = RuntimePlatformFromSettings(*settings);
        } catch (const engine::SettingsError& e) {
            args.Fail(e.what());
        }
    }
    return coming->platformAdData.GetActive(platform);
}

// The verbs capture the scene by reference, so the registry must not run them after the scene is
// gone. Arguments are checked before anything is changed.
void RegisterVerbs(engine::Scene& scene, engine::AutomationRegistry& registry) {
    registry.AddVerb("ads_outcome",
                     "ads_outcome(format, outcome[, seconds]): how the next loads of a format end",
                     [&scene](const VerbArgs& a) {
                         const auto format = a.Enum(0, "an advert format", sdk::ads::ParseAdFormat,
                                                    "banner, interstitial, rewarded, rewarded_interstitial");
                         const auto kind = a.Enum(1, "an outcome", ParseOutcome, "fill, no_fill, error");
                         // Optional, from 0 to 3600. When left out, each ad unit keeps the latency
                         // it already has.
                         const std::optional<double> seconds = a.OptNumber(2, 0.0, 3600.0);
                         sdk::ads::AdNetwork& network = Network(scene, a);
                         const PlatformAdData* data = PlatformRecord(scene, a);
                         if (!data) a.Fail("no ad manager with a platform record in this scene");
                         const std::vector<std::string>& units = *AdUnitsOf(*data, format);
                         // Without this check, Apply would loop over nothing and the verb would
                         // appear to have worked.
                         if (units.empty())
                             a.FailArgument(0, "the ad manager has no ad unit id for this format");
                         const auto* defaults = scene.services().Get<AdNetworkDefaults>();
                         // The base behaviour counts only when the service is first created; later
                         // calls get the existing object with its remembered ad units.
                         auto& outcomes = scene.services().GetOrEmplace<AdOutcomes>(
                             defaults ? defaults->behaviour : sdk::ads::AdUnitBehaviour{});
                         outcomes.Apply(network, units, kind, seconds);
                         return json();
                     });
    registry.AddVerb("ads_finish", "ads_finish(): the player watches the full-screen advert to its end",
                     [&scene](const VerbArgs& a) {
                         if (!Network(scene, a).FinishFullScreen())
                             a.Fail("no full-screen advert is on screen");
                         return json();
                     });
    registry.AddVerb(
        "ads_close", "ads_close(): the player closes the full-screen advert now",
        [&scene](const VerbArgs& a) {
            sdk::ads::AdNetwork& network = Network(scene, a);
            // Checked first so that the two reasons for a refusal get different messages: no
            // advert at all, or one that cannot be closed yet.
            if (!network.OnScreen().fullScreen) a.Fail("no full-screen advert is on screen");
            if (!network.CloseFullScreen())
                a.Fail("the interstitial's close button is not there yet (it comes 2 s after it opened)");
            return json();
        });
    registry.AddVerb("ads_reachable", "ads_reachable(reachable): switches the ad network on or off",
                     [&scene](const VerbArgs& a) {
                         Network(scene, a).SetReachable(a.Bool(0));
                         return json();
                     });
}

}  // namespace

// Creates the event log if the scene has none yet, so the section has a log to read even before a
// manager exists. The section's callback holds references to the scene and that log, and both must
// outlive it.
void RegisterAdsAutomation(engine::Scene& scene, engine::AutomationRegistry& registry) {
    const AdEventLog& log = scene.services().GetOrEmplace<AdEventLog>();
    registry.AddSection("ads", [&scene, &log] { return AdsState(scene, log); });
    RegisterVerbs(scene, registry);
}

}  // namespace game
