#pragma once
// How the ad network stand-in behaves: per ad unit id the fill rate, load latency, errors and how a shown
// advert ends; scripted or seeded-random loads; when initialisation completes and each adapter becomes
// ready; the screen; and which clock its worker threads follow.

#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"
#include "sdk/ads/AdapterStatus.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

namespace sdk::ads {

// Scripted: every load takes the next scripted outcome of its format and waits while there is none.
// Random: scripted outcomes still go first; without one a load fills by the ad unit's fill rate, after a
// latency drawn from its range, both from a generator seeded by the config.
enum class LoadMode : int { Scripted = 0, Random = 1 };

// How a full-screen advert that is shown ends, besides the host's FinishFullScreen and CloseFullScreen.
enum class ShowEnd : int {
    Held = 0,        // on screen until the host ends it
    WatchToEnd = 1,  // watched to the end by itself after durationSeconds (a reward is earned)
    CloseEarly = 2,  // closed by itself after closeAfterSeconds (before the end: no reward)
    FailToShow = 3,  // the show fails with showErrorCode and showErrorMessage
};

enum class Platform : int { Android = 0, Ios = 1 };

struct AdUnitBehaviour {
    // Random mode: the share of loads that fill (0..1), and of the others the share that fail with
    // errorCode rather than "no fill" (0..1).
    double fillRate = 1.0;
    double errorRate = 0.0;
    // Random mode: the latency range of a load, seconds.
    double minLatencySeconds = 0.2;
    double maxLatencySeconds = 1.0;
    // The error of an "error" load (scripted, unless the outcome names its own; random, by errorRate).
    int errorCode = kLoadErrorInternal;
    std::string errorMessage = "Internal error.";

    // Full-screen formats: how long the advert runs (the rewarded countdown), and how it ends.
    double durationSeconds = 15.0;
    ShowEnd showEnd = ShowEnd::Held;
    double closeAfterSeconds = 3.0;
    int showErrorCode = kShowErrorInternal;
    std::string showErrorMessage = "The advert could not be shown.";
    // Rewarded formats: the reward item the network reports. A neutral one: what the reward buys is the
    // app's to decide, and a demo advert must not promise what the app does not give.
    Reward reward{"reward", 1};
};

struct AdNetworkConfig {
    LoadMode mode = LoadMode::Random;
    std::uint64_t seed = 1;
    // True: time moves only through AdNetwork::AdvanceTime (see sdk::Worker).
    bool drivenClock = false;
    // Where the app runs; the app-pause-on-background flag only takes effect on iOS.
    Platform platform = Platform::Android;
    ScreenMetrics screen;

    // Network time from Initialize to its completion callback.
    double initDelaySeconds = 0.3;
    // Per adapter (by AdapterId): network time from Initialize until it is ready; negative: never.
    std::array<double, kAdapterCount> adapterReadyAfterSeconds{0.1, 0.1, 0.1, 0.1};

    // Ad units not listed behave as defaultBehaviour.
    AdUnitBehaviour defaultBehaviour;
    std::map<std::string, AdUnitBehaviour> adUnits;
    // While the network is unreachable a load fails with a network error after this long.
    double networkErrorDelaySeconds = 0.1;

    // How many of the newest calls and notifications the recorder keeps.
    std::size_t memoryCapacity = 10000;
};

// Throws std::invalid_argument naming the ad unit and field (rates outside 0..1, negative or inverted
// latencies and durations, a bad screen).
void CheckBehaviour(const std::string& adUnitId, const AdUnitBehaviour& behaviour);
void CheckConfig(const AdNetworkConfig& config);

}  // namespace sdk::ads
