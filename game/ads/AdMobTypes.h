#pragma once
// The value types of the ad manager that scene data names: the automatic banner's size, the banner
// anchors of the ad network, the runtime platforms and the per-platform ad configuration with the pick
// of the record for the platform the game runs on.

#include "engine/io/RecordFields.h"
#include "sdk/ads/AdSize.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {
// Scene data names the network's anchors as it does: "Top", "BottomLeft", ...
CD_ENUM(BannerAnchor, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center)
}  // namespace sdk::ads

namespace game {

// The banner loaded by itself once the network is ready, and the standard sizes by name.
enum class BannerSizeType : int {
    NONE = 0,
    SMARTBANNER = 1,
    BANNER = 2,
    LEADERBOARD = 3,
    MEDIUMRECTANGLE = 4
};
CD_ENUM(BannerSizeType, NONE, SMARTBANNER, BANNER, LEADERBOARD, MEDIUMRECTANGLE)

// The network's size for a type: 320x50, 728x90, 300x250, or the smart banner (NONE and any other value
// too).
sdk::ads::AdSize BannerSizeOf(BannerSizeType type);

// Where the game runs. Desktop and headless builds play the Android build.
enum class RuntimePlatform : int { Android = 0, Ios = 1, Other = 2 };
// "android", "ios", "other".
std::string_view ToString(RuntimePlatform platform);
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text);

// The ad network configuration of one platform.
struct PlatformAdData {
    std::string appId = "ca-app-pub-xxxxxxxxxxxxxxxx~xxxxxxxxxx";
    std::vector<std::string> interstitialId;
    std::vector<std::string> bannerId;
    std::vector<std::string> rewardId;
    std::vector<std::string> rewardedInterstitialId;
    bool tagForChildDirectedTreatment = false;
    std::vector<std::string> testDeviceIds;
};
CD_RECORD(PlatformAdData, appId, interstitialId, bannerId, rewardId, rewardedInterstitialId,
          tagForChildDirectedTreatment, testDeviceIds)

struct PlatformData {
    PlatformAdData AndroidAdData;
    PlatformAdData IosAdData;

    // The record of the platform: Android's on Android (and so on the desktop hosts), iOS's on iOS. Any
    // other platform logs "Unknown runtime platform! We don't know which admob ids to use!" and has none.
    const PlatformAdData* GetActive(RuntimePlatform platform) const;
};
CD_RECORD(PlatformData, AndroidAdData, IosAdData)

}  // namespace game
