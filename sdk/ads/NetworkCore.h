#pragma once
// The working part of the ad network, shared by the AdNetwork facade and the advert objects (which hold
// it weakly, so an advert that outlives the network just stops doing anything). One lock guards the
// adverts, the loads, the screen and the settings; it is never held while the app's handlers run.
// Implemented in three files: set-up and settings (NetworkCore.cpp), loads (NetworkLoads.cpp), and what
// is on screen (NetworkScreen.cpp).

#include "sdk/ads/AdCallRecorder.h"
#include "sdk/ads/AdCore.h"
#include "sdk/ads/AdNetworkConfig.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/AdapterStatus.h"
#include "sdk/ads/HandlerList.h"
#include "sdk/ads/HostView.h"
#include "sdk/ads/LoadPlanner.h"
#include "sdk/ads/MediationAdapters.h"
#include "sdk/common/Worker.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk::ads::detail {

// The network's two worker lanes: a real network answers loads on a network thread and reports what
// happens on screen on its UI thread, so the app must not assume one callback thread. Tasks still run one
// at a time in due order across both, so a reward always reaches the app before the close of its advert.
enum class Lane : int { Network = 0, Ui = 1 };

class NetworkCore : public std::enable_shared_from_this<NetworkCore> {
  public:
    using InitCallback = std::function<void(const InitializationStatus& status)>;

    // Throws std::invalid_argument for a bad config (CheckConfig).
    explicit NetworkCore(AdNetworkConfig config);
    ~NetworkCore() { Shutdown(); }
    NetworkCore(const NetworkCore&) = delete;
    NetworkCore& operator=(const NetworkCore&) = delete;
    // Joins the worker threads; completions not yet delivered are dropped. Not from a notification.
    void Shutdown() { dispatcher_.Stop(); }

    // The SDK's global calls.
    void Initialize(InitCallback done);
    void SetRequestConfiguration(RequestConfiguration config);
    RequestConfiguration requestConfiguration() const;
    void SetAppPauseOnBackground(bool pause);
    bool appPauseOnBackground() const;
    MediationAdapter& adapter(AdapterId id);
    LumoraAdapter& lumora() { return lumora_; }
    ParrowindAdapter& parrowind() { return parrowind_; }
    QuillfeedAdapter& quillfeed() { return quillfeed_; }
    TessmarkAdapter& tessmark() { return tessmark_; }

    // Adverts. Banners give their size and placement.
    std::shared_ptr<AdCore> CreateAdvert(AdFormat format, std::string adUnitId,
                                         std::optional<AdSize> size = std::nullopt,
                                         BannerPlacement placement = BannerAnchor::Top);
    void DestroyAdvert(AdCore& ad);
    void Load(const std::shared_ptr<AdCore>& ad, const AdRequest& request);
    void Show(const std::shared_ptr<AdCore>& ad);
    bool IsLoaded(const AdCore& ad) const;
    std::optional<ResponseInfo> ResponseOf(const AdCore& ad) const;
    void SetBannerShown(const std::shared_ptr<AdCore>& ad, bool shown);
    void MoveBanner(const AdCore& ad, BannerPlacement placement);
    PixelSize BannerPixels(const AdCore& ad) const;
    AdSize AnchoredAdaptiveSize(int widthDp) const;

    // The mediation test suite.
    void SetTestSuiteRequest(const AdRequest& request);
    void ShowTestSuite();
    bool CloseTestSuite();
    bool testSuiteOpen() const;
    HandlerId AddTestSuiteDismissed(std::function<void()> handler);
    void RemoveTestSuiteHandler(HandlerId id);

    // Host and automation controls.
    void SetScreen(ScreenMetrics screen);
    ScreenMetrics screen() const;
    void SetReachable(bool reachable);
    bool reachable() const;
    void SetLoadMode(LoadMode mode);
    LoadMode loadMode() const;
    void SetOutcomes(AdFormat format, std::vector<ScriptedOutcome> outcomes, bool append);
    std::size_t QueuedOutcomes(AdFormat format) const;
    std::size_t ReleaseHeld(AdFormat format);
    std::size_t PendingLoads(AdFormat format) const;
    void SetAdUnitBehaviour(const std::string& adUnitId, AdUnitBehaviour behaviour);
    bool FinishFullScreen();
    bool CloseFullScreen();
    ScreenState Screen() const;
    bool FullScreenOnTop() const;
    std::vector<AdvertSummary> Adverts() const;

    Worker& dispatcher() { return dispatcher_; }
    AdCallRecorder& recorder() { return recorder_; }

  private:
    struct AdvertState {
        std::shared_ptr<AdCore> core;
        AdvertStatus status = AdvertStatus::Empty;
        std::uint64_t generation = 0;  // of the current load; a completion of an older one is dropped
        std::optional<ResponseInfo> response;
        bool testAd = false;
        // Banners.
        BannerPlacement placement = BannerAnchor::Top;
        bool hasCreative = false;
        bool hidden = false;  // views start shown, as the network's do
        bool onScreen = false;
    };
    struct PendingLoad {
        std::shared_ptr<AdCore> core;
        std::uint64_t generation = 0;
        PlannedLoad plan;
    };
    struct FullScreen {
        std::shared_ptr<AdCore> core;
        std::uint64_t showId = 0;
        double shownAt = 0.0;
        double duration = 0.0;
        Reward reward;
        bool rewardEarned = false;
        bool ending = false;
        bool testAd = false;
    };
    enum class EndKind : int { Finish, Close };

    AdvertState* FindLocked(const AdCore& ad);
    const AdvertState* FindLocked(const AdCore& ad) const;
    const AdUnitBehaviour& BehaviourLocked(const std::string& adUnitId) const;
    void Record(const AdCore& ad, AdCallKind kind, std::string name = {},
                std::vector<std::pair<std::string, std::string>> values = {});

    // Loads (NetworkLoads.cpp).
    void PlanLocked(PendingLoad pending);
    void ScheduleLocked(PendingLoad pending, double delaySeconds);
    void DropPendingLocked(std::uint64_t advertId);
    // Gives the loads waiting for a scripted outcome the outcomes now queued (or random ones).
    void ResolveWaitingLocked();
    void CompleteLoad(const PendingLoad& pending);
    void Reject(const std::shared_ptr<AdCore>& ad, LoadError error);
    ResponseInfo ResponseLocked(const PlannedLoad& plan);

    // Screen (NetworkScreen.cpp).
    void FailShowLocked(const std::shared_ptr<AdCore>& ad, int code, std::string message);
    void BeginShowLocked(const std::shared_ptr<AdCore>& ad, AdvertState& state);
    void CountdownEnded(std::uint64_t showId);
    bool EndFullScreen(EndKind kind, std::optional<std::uint64_t> showId);
    void FinishEnding(std::uint64_t showId, bool grantReward);
    // Records the notification and calls deliver, unless the advert was destroyed. Worker threads.
    void Deliver(AdCore& ad, std::string name, std::vector<std::pair<std::string, std::string>> values,
                 const std::function<void(AdCore&)>& deliver);
    // Deliver, as a task of the lane due now.
    void PostNotification(Lane lane, const std::shared_ptr<AdCore>& ad, std::string name,
                          std::vector<std::pair<std::string, std::string>> values,
                          std::function<void(AdCore&)> deliver);
    // The request configuration as recorded values, each key behind prefix.
    static std::vector<std::pair<std::string, std::string>> ConfigValues(const RequestConfiguration& config,
                                                                         const std::string& prefix);

    const AdNetworkConfig config_;
    Worker dispatcher_;
    AdCallRecorder recorder_;
    LumoraAdapter lumora_;
    ParrowindAdapter parrowind_;
    QuillfeedAdapter quillfeed_;
    TessmarkAdapter tessmark_;

    mutable std::mutex mutex_;
    ScreenMetrics screen_;
    RequestConfiguration requestConfig_;
    bool appPause_ = false;
    bool initialised_ = false;  // Initialize was called
    bool reachable_ = true;
    LoadPlanner planner_;
    std::map<std::string, AdUnitBehaviour> behaviours_;
    std::uint64_t nextAdvertId_ = 0;
    std::uint64_t nextResponseId_ = 0;
    std::uint64_t nextShowId_ = 0;
    std::map<std::uint64_t, AdvertState> adverts_;
    std::deque<PendingLoad> waiting_;  // scripted: no outcome queued yet
    std::deque<PendingLoad> held_;     // scripted: held until released
    std::optional<FullScreen> fullScreen_;
    bool testSuiteOpen_ = false;
    AdRequest testSuiteRequest_;

    // The test suite's dismissed handlers; held while they run, as AdCore does.
    std::recursive_mutex suiteMutex_;
    HandlerId nextSuiteHandler_ = 0;
    HandlerList<> suiteDismissed_;
};

}  // namespace sdk::ads::detail
