#pragma once
// Value types of the ad network stand-in shared by its callers: the advert formats, the load and show
// errors with the mediation response, and the reward a rewarded advert grants.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::ads {

enum class AdFormat : int { Banner = 0, Interstitial = 1, Rewarded = 2, RewardedInterstitial = 3 };
inline constexpr std::array<AdFormat, 4> kAdFormats{AdFormat::Banner, AdFormat::Interstitial,
                                                    AdFormat::Rewarded, AdFormat::RewardedInterstitial};

// "banner", "interstitial", "rewarded", "rewarded_interstitial".
std::string_view ToString(AdFormat format);
std::optional<AdFormat> ParseAdFormat(std::string_view text);
// Whether the format takes the whole screen when shown (every format but the banner).
constexpr bool IsFullScreen(AdFormat format) {
    return format != AdFormat::Banner;
}
constexpr bool IsRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Identifies a registered handler on one advert; 0 is never a valid id.
using HandlerId = std::uint64_t;

// The domain every error of this network carries.
inline constexpr std::string_view kErrorDomain = "sdk.ads";

// Codes of a failed load.
inline constexpr int kLoadErrorInternal = 0;
inline constexpr int kLoadErrorInvalidRequest = 1;
inline constexpr int kLoadErrorNetwork = 2;
inline constexpr int kLoadErrorNoFill = 3;

// The network's message for a load error code ("No fill." ...; "Error <code>." for codes it does not
// define).
std::string StandardLoadErrorMessage(int code);

// Codes of a failed show.
inline constexpr int kShowErrorInternal = 0;
inline constexpr int kShowErrorAlreadyUsed = 1;
inline constexpr int kShowErrorNotReady = 2;
inline constexpr int kShowErrorAnotherAdShowing = 3;

// What one mediation adapter answered to a load: skipped while not ready, else served (empty error) or
// the reason it did not.
struct AdapterResponse {
    std::string adapter;
    bool ready = true;
    double latencySeconds = 0.0;
    std::string error;
};

// The mediation response of a load: which adapters were asked, what they said, which one served.
struct ResponseInfo {
    std::string responseId;
    std::string servedBy;  // adapter name; empty when nothing filled
    std::vector<AdapterResponse> adapters;
    // "response r-3 served by Lumora: Lumora 0.40 s served; Parrowind not ready; ...".
    std::string ToString() const;
};

struct LoadError {
    int code = kLoadErrorInternal;
    std::string message;
    std::string domain = std::string(kErrorDomain);
    ResponseInfo response;
    // "LoadError 3 (sdk.ads): No fill."
    std::string ToString() const;
    std::string MediationResponseText() const { return response.ToString(); }
};

struct ShowError {
    int code = kShowErrorInternal;
    std::string message;
    std::string domain = std::string(kErrorDomain);
    // "ShowError 2 (sdk.ads): The advert is not loaded."
    std::string ToString() const;
};

struct Reward {
    std::string type;
    int amount = 0;
    bool operator==(const Reward&) const = default;
};

}  // namespace sdk::ads
