#pragma once
// What the host reads of the network to draw it and to drive it: the on-screen model (banners with their
// rect in pixels, the full-screen advert with its close button and rewarded countdown, the test suite)
// and the adverts the app holds. Plain values, taken as a snapshot.

#include "sdk/ads/AdSize.h"
#include "sdk/ads/AdTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sdk::ads {

// An interstitial's close button appears this long after it is shown.
inline constexpr double kInterstitialCloseDelaySeconds = 2.0;

struct BannerOnScreen {
    std::uint64_t advertId = 0;
    std::string adUnitId;
    AdSize size = AdSize::Banner();
    BannerPlacement placement = BannerAnchor::Top;
    PixelRect rect;
    bool testAd = false;  // loaded while test devices were configured: draw it as a test advert
};

struct FullScreenOnScreen {
    std::uint64_t advertId = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    double elapsedSeconds = 0.0;   // network time since it was shown
    double durationSeconds = 0.0;  // how long it runs
    // Interstitials: after kInterstitialCloseDelaySeconds. Rewarded formats: always (closing before the
    // countdown ends forfeits the reward).
    bool closeButtonAvailable = false;
    // Rewarded formats: seconds until the reward is earned (0 once it is), and whether it was.
    double rewardSecondsLeft = 0.0;
    bool rewardEarned = false;
    Reward reward;
    bool testAd = false;
};

struct ScreenState {
    double now = 0.0;  // network time of the snapshot
    ScreenMetrics screen;
    std::vector<BannerOnScreen> banners;  // in creation order
    std::optional<FullScreenOnScreen> fullScreen;
    bool testSuiteOpen = false;
};

// "empty", "loading", "loaded", "showing", "used".
enum class AdvertStatus : int { Empty = 0, Loading = 1, Loaded = 2, Showing = 3, Used = 4 };
std::string_view ToString(AdvertStatus status);

struct AdvertSummary {
    std::uint64_t advertId = 0;
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdvertStatus status = AdvertStatus::Empty;
    // Banners: whether a creative is loaded, whether the app hid the view, whether it is on screen.
    bool hasCreative = false;
    bool hidden = false;
    bool onScreen = false;
};

}  // namespace sdk::ads
