#include "sdk/ads/AdTypes.h"

#include "sdk/common/EnumNames.h"

#include <cstdio>

namespace sdk::ads {
namespace {

std::string ErrorText(std::string_view kind, int code, const std::string& domain,
                      const std::string& message) {
    return std::string(kind) + " " + std::to_string(code) + " (" + domain + "): " + message;
}

}  // namespace

constexpr auto kFormatNames = MakeEnumNames<AdFormat>({{AdFormat::Banner, "banner"},
                                                       {AdFormat::Interstitial, "interstitial"},
                                                       {AdFormat::Rewarded, "rewarded"},
                                                       {AdFormat::RewardedInterstitial, "rewarded_interstitial"}},
                                                      "banner");

std::string_view ToString(AdFormat format) {
    return kFormatNames.Name(format);
}

std::optional<AdFormat> ParseAdFormat(std::string_view text) {
    return kFormatNames.Parse(text);
}

std::string StandardLoadErrorMessage(int code) {
    switch (code) {
        case kLoadErrorInternal:
            return "Internal error.";
        case kLoadErrorInvalidRequest:
            return "Invalid request.";
        case kLoadErrorNetwork:
            return "Network error.";
        case kLoadErrorNoFill:
            return "No fill.";
        default:
            return "Error " + std::to_string(code) + ".";
    }
}

std::string ResponseInfo::ToString() const {
    std::string out = "response " + (responseId.empty() ? std::string("-") : responseId);
    out += servedBy.empty() ? " not filled" : " served by " + servedBy;
    for (std::size_t i = 0; i < adapters.size(); ++i) {
        const AdapterResponse& a = adapters[i];
        out += i == 0 ? ": " : "; ";
        // An adapter that was not ready gets neither latency nor error text, even if those fields
        // are set.
        if (!a.ready) {
            out += a.adapter + " not ready";
            continue;
        }
        char latency[32];
        // Writes at most 32 characters including the terminator, so a huge latency is cut short;
        // 0.4 gives " 0.40 s ".
        std::snprintf(latency, sizeof latency, " %.2f s ", a.latencySeconds);
        out += a.adapter + latency + (a.error.empty() ? std::string("served") : a.error);
    }
    return out;
}

std::string LoadError::ToString() const {
    return ErrorText("LoadError", code, domain, message);
}

std::string ShowError::ToString() const {
    return ErrorText("ShowError", code, domain, message);
}

}  // namespace sdk::ads
