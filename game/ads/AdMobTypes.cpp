/*
 * Maps the enum values of the ad configuration to a network banner size, a platform name or a
 * platform's ad record. Values without a case of their own fall to a default, which only GetActive
 * reports as an error.
 */
#include "game/ads/AdMobTypes.h"

#include "engine/core/Log.h"

namespace game {

sdk::ads::AdSize BannerSizeOf(BannerSizeType type) {
    switch (type) {
        case BannerSizeType::MEDIUMRECTANGLE:
            return sdk::ads::AdSize::MediumRectangle();
        case BannerSizeType::LEADERBOARD:
            return sdk::ads::AdSize::Leaderboard();
        case BannerSizeType::BANNER:
            return sdk::ads::AdSize::Banner();
        default:
            return sdk::ads::AdSize::SmartBanner();
    }
}

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
        case RuntimePlatform::Android:
            return "android";
        case RuntimePlatform::Ios:
            return "ios";
        default:
            return "other";
    }
}

// Compares with the names ToString gives, case included: "ios" yields Ios, "iOS" yields nothing.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view text) {
    for (RuntimePlatform p : {RuntimePlatform::Android, RuntimePlatform::Ios, RuntimePlatform::Other}) {
        if (text == ToString(p)) return p;
    }
    return std::nullopt;
}

// The pointer leads into this object, so it must not outlive it, and callers have to expect null.
const PlatformAdData* PlatformData::GetActive(RuntimePlatform platform) const {
    switch (platform) {
        case RuntimePlatform::Android:
            return &AndroidAdData;
        case RuntimePlatform::Ios:
            return &IosAdData;
        default:
            engine::Log::Error("Unknown runtime platform! We don't know which admob ids to use!");
            return nullptr;
    }
}

}  // namespace game
