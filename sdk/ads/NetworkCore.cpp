/*
 * Sets up the ad network's shared state and handles the calls that change its settings, its table
 * of adverts and the test suite. Settings and table are guarded by mutex_, while calls and
 * notifications are noted in recorder_. What the app is to be told is posted to dispatcher_ and
 * runs later on a lane with mutex_ free, so a callback may call back into the network. A method
 * whose name ends in Locked expects its caller to hold mutex_, which is not recursive. An advert
 * exists for the other methods from CreateAdvert until DestroyAdvert takes it out of the table.
 */
#include "sdk/ads/NetworkCore.h"

namespace sdk::ads::detail {
namespace {

std::string Bool(bool value) {
    return value ? "true" : "false";
}

AdNetworkConfig Checked(AdNetworkConfig config) {
    CheckConfig(config);
    return config;
}

}  // namespace

// The order in which the class declares its members matters here. config_ is checked before
// dispatcher_ is built, and the later members read config_ because the parameter has been moved
// from. recorder_ takes its times from dispatcher_, so dispatcher_ has to come first.
NetworkCore::NetworkCore(AdNetworkConfig config)
    : config_(Checked(std::move(config))),
      dispatcher_({.drivenClock = config_.drivenClock,
                   .lanes = 2,
                   .tasksSeeTheirDueTime = true,
                   .name = "ad network"}),
      recorder_([this] { return dispatcher_.Now(); }, config_.memoryCapacity),
      lumora_(recorder_),
      parrowind_(recorder_),
      quillfeed_(recorder_),
      tessmark_(recorder_),
      screen_(config_.screen),
      planner_(config_.mode, config_.seed),
      behaviours_(config_.adUnits) {}

MediationAdapter& NetworkCore::adapter(AdapterId id) {
    switch (id) {
        case AdapterId::Lumora:
            return lumora_;
        case AdapterId::Parrowind:
            return parrowind_;
        case AdapterId::Quillfeed:
            return quillfeed_;
        case AdapterId::Tessmark:
            return tessmark_;
    }
    return lumora_;
}

// Only the first call schedules the adapters, but each call gets its own completion. The
// description text is fixed when the completion runs, while liveState() shares the adapter's state
// and goes on changing. With an init delay of 0.5 and an adapter delay of 2, done sees "still
// initialising" at 0.5 and the same status object can turn Ready at 2.
void NetworkCore::Initialize(InitCallback done) {
    recorder_.Record(AdCallKind::Initialize);
    bool first = false;
    {
        std::lock_guard lock(mutex_);
        first = !initialised_;
        initialised_ = true;
    }
    if (first) {
        for (AdapterId id : kAdapterIds) {
            const double after = config_.adapterReadyAfterSeconds[static_cast<std::size_t>(id)];
            if (after < 0.0) continue;  // never ready
            dispatcher_.Post(Lane::Network, after, [this, id] {
                adapter(id).MarkReady();
                recorder_.Record(AdCallKind::Notification, "adapter_ready",
                                 {{"adapter", std::string(AdapterName(id))}});
            });
        }
    }
    // The task holds a bare this, which works because the destructor stops dispatcher_ before any
    // member is destroyed.
    dispatcher_.Post(Lane::Network, config_.initDelaySeconds, [this, done = std::move(done)] {
        std::vector<AdapterStatus> adapters;
        for (AdapterId id : kAdapterIds) {
            MediationAdapter& a = adapter(id);
            const bool ready = a.state() == AdapterState::Ready;
            adapters.emplace_back(std::string(a.name()),
                                  ready ? "Adapter ready." : "Adapter is still initialising.", a.liveState());
        }
        recorder_.Record(AdCallKind::Notification, "initialization_complete");
        if (done) done(InitializationStatus(std::move(adapters)));
    });
}

std::vector<std::pair<std::string, std::string>> NetworkCore::ConfigValues(const RequestConfiguration& config,
                                                                           const std::string& prefix) {
    std::string devices;
    // Joins the ids with commas: "a" and "b" become "a,b", and no ids give an empty value.
    for (const auto& id : config.testDeviceIds()) devices += (devices.empty() ? "" : ",") + id;
    return {{prefix + "test_devices", devices},
            {prefix + "child_directed", std::string(ToString(config.childDirectedTag()))}};
}

void NetworkCore::SetRequestConfiguration(RequestConfiguration config) {
    recorder_.Record(AdCallKind::SetRequestConfiguration, {}, ConfigValues(config, ""));
    std::lock_guard lock(mutex_);
    requestConfig_ = std::move(config);
}

RequestConfiguration NetworkCore::requestConfiguration() const {
    std::lock_guard lock(mutex_);
    return requestConfig_;
}

void NetworkCore::SetAppPauseOnBackground(bool pause) {
    // The flag is stored on either platform; the record tells whether it has an effect there.
    const bool applies = config_.platform == Platform::Ios;
    recorder_.Record(AdCallKind::SetAppPauseOnBackground, {},
                     {{"enabled", Bool(pause)}, {"applies", Bool(applies)}});
    std::lock_guard lock(mutex_);
    appPause_ = pause;
}

bool NetworkCore::appPauseOnBackground() const {
    std::lock_guard lock(mutex_);
    return appPause_;
}

std::shared_ptr<AdCore> NetworkCore::CreateAdvert(AdFormat format, std::string adUnitId,
                                                  std::optional<AdSize> size, BannerPlacement placement) {
    std::shared_ptr<AdCore> core;
    {
        std::lock_guard lock(mutex_);
        // weak_from_this is empty unless a shared_ptr already owns this core, so the network must
        // be created as one. Ids count up from 1 and are not reused, which lets a late task or
        // lookup for a destroyed advert find nothing.
        core = std::make_shared<AdCore>(++nextAdvertId_, format, std::move(adUnitId), size, weak_from_this());
        AdvertState& state = adverts_[core->id()];
        state.core = core;
        state.placement = placement;
    }
    std::vector<std::pair<std::string, std::string>> values;
    if (size) values = {{"size", size->ToString()}, {"position", ToString(placement)}};
    Record(*core, AdCallKind::CreateAdvert, {}, std::move(values));
    return core;
}

// Destroying an advert twice is harmless to the table: the second call finds no entry and records
// nothing. Clearing fullScreen_ also disarms the tasks already posted for that show, as they look
// for its showId and return when it is gone. No "closed" notification is sent.
void NetworkCore::DestroyAdvert(AdCore& ad) {
    std::shared_ptr<AdCore> keep;  // the last reference may be ours: let it go after the lock
    {
        std::lock_guard lock(mutex_);
        auto it = adverts_.find(ad.id());
        if (it == adverts_.end()) return;
        keep = std::move(it->second.core);
        adverts_.erase(it);
        DropPendingLocked(ad.id());
        if (fullScreen_ && fullScreen_->core.get() == &ad) fullScreen_.reset();
    }
    Record(ad, AdCallKind::Destroy);
}

// Null once the advert is destroyed. The pointer stays good while mutex_ is held, as only erasing
// this entry would end it.
NetworkCore::AdvertState* NetworkCore::FindLocked(const AdCore& ad) {
    auto it = adverts_.find(ad.id());
    return it == adverts_.end() ? nullptr : &it->second;
}

const NetworkCore::AdvertState* NetworkCore::FindLocked(const AdCore& ad) const {
    auto it = adverts_.find(ad.id());
    return it == adverts_.end() ? nullptr : &it->second;
}

// The reference may point into behaviours_, where SetAdUnitBehaviour overwrites entries in place,
// so copy what is needed before letting go of mutex_.
const AdUnitBehaviour& NetworkCore::BehaviourLocked(const std::string& adUnitId) const {
    auto it = behaviours_.find(adUnitId);
    return it == behaviours_.end() ? config_.defaultBehaviour : it->second;
}

// Called both with mutex_ held (Show) and without it (CreateAdvert), so it must not take that lock
// itself.
void NetworkCore::Record(const AdCore& ad, AdCallKind kind, std::string name,
                         std::vector<std::pair<std::string, std::string>> values) {
    AdCall call;
    call.kind = kind;
    call.advertId = ad.id();
    call.format = std::string(ToString(ad.format()));
    call.adUnitId = ad.adUnitId();
    call.name = std::move(name);
    call.values = std::move(values);
    recorder_.Record(std::move(call));
}

void NetworkCore::SetTestSuiteRequest(const AdRequest& request) {
    std::vector<std::pair<std::string, std::string>> values(request.extras().begin(), request.extras().end());
    recorder_.Record(AdCallKind::SetTestSuiteRequest, {}, std::move(values));
    std::lock_guard lock(mutex_);
    testSuiteRequest_ = request;
}

void NetworkCore::ShowTestSuite() {
    recorder_.Record(AdCallKind::ShowTestSuite);
    std::lock_guard lock(mutex_);
    testSuiteOpen_ = true;
}

bool NetworkCore::CloseTestSuite() {
    {
        std::lock_guard lock(mutex_);
        // Clearing the flag under the lock lets one close win: a second call returns false, and
        // the handlers run once for each opening that is closed.
        if (!testSuiteOpen_) return false;
        testSuiteOpen_ = false;
    }
    dispatcher_.Post(Lane::Ui, 0.0, [this] {
        recorder_.Record(AdCallKind::Notification, "test_suite_dismissed");
        // A removal from another thread waits here until the running handlers are done. The mutex
        // is recursive so that a handler can add or remove handlers itself.
        std::lock_guard lock(suiteMutex_);
        suiteDismissed_.Call();
    });
    return true;
}

bool NetworkCore::testSuiteOpen() const {
    std::lock_guard lock(mutex_);
    return testSuiteOpen_;
}

HandlerId NetworkCore::AddTestSuiteDismissed(std::function<void()> handler) {
    std::lock_guard lock(suiteMutex_);
    suiteDismissed_.Add(++nextSuiteHandler_, std::move(handler));
    return nextSuiteHandler_;
}

void NetworkCore::RemoveTestSuiteHandler(HandlerId id) {
    std::lock_guard lock(suiteMutex_);
    suiteDismissed_.Remove(id);
}

void NetworkCore::SetScreen(ScreenMetrics screen) {
    // Checked before the assignment, so if the check throws, the earlier metrics stay.
    CheckScreen(screen);
    std::lock_guard lock(mutex_);
    screen_ = screen;
}

ScreenMetrics NetworkCore::screen() const {
    std::lock_guard lock(mutex_);
    return screen_;
}

void NetworkCore::SetReachable(bool reachable) {
    std::lock_guard lock(mutex_);
    reachable_ = reachable;
}

bool NetworkCore::reachable() const {
    std::lock_guard lock(mutex_);
    return reachable_;
}

LoadMode NetworkCore::loadMode() const {
    std::lock_guard lock(mutex_);
    return planner_.mode();
}

// Replaces the unit's whole behaviour. A show already running keeps its duration and reward, which
// BeginShowLocked copied.
void NetworkCore::SetAdUnitBehaviour(const std::string& adUnitId, AdUnitBehaviour behaviour) {
    CheckBehaviour(adUnitId, behaviour);
    std::lock_guard lock(mutex_);
    behaviours_[adUnitId] = std::move(behaviour);
}

std::vector<AdvertSummary> NetworkCore::Adverts() const {
    std::lock_guard lock(mutex_);
    std::vector<AdvertSummary> out;
    out.reserve(adverts_.size());
    // The map is ordered by id, so the summaries come in the order the adverts were created.
    for (const auto& [id, state] : adverts_) {
        out.push_back(AdvertSummary{id, state.core->format(), state.core->adUnitId(), state.status,
                                    state.hasCreative, state.hidden, state.onScreen});
    }
    return out;
}

}  // namespace sdk::ads::detail
