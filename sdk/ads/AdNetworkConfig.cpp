/*
 * Rejects out-of-range settings by throwing at the first bad field, with its place, rule and value
 * in the message. CheckConfig covers the network-wide values, then runs CheckBehaviour on the
 * default and each listed ad unit.
 */
#include "sdk/ads/AdNetworkConfig.h"

#include <cmath>
#include <stdexcept>

namespace sdk::ads {
namespace {

void Require(bool ok, const std::string& where, const std::string& what, double value) {
    if (ok) return;
    throw std::invalid_argument(where + ": " + what + ", got " + std::to_string(value));
}

// NaN fails both comparisons, so it is rejected too.
bool Share(double v) {
    return v >= 0.0 && v <= 1.0;
}
bool Seconds(double v) {
    return v >= 0.0 && std::isfinite(v);
}

}  // namespace

void CheckBehaviour(const std::string& adUnitId, const AdUnitBehaviour& b) {
    const std::string where = "ad unit \"" + adUnitId + "\"";
    Require(Share(b.fillRate), where, "fillRate must be 0..1", b.fillRate);
    Require(Share(b.errorRate), where, "errorRate must be 0..1", b.errorRate);
    Require(Seconds(b.minLatencySeconds), where, "minLatencySeconds must be 0 or more", b.minLatencySeconds);
    // The pair is checked together: raising only the minimum to 2.0 leaves the default maximum of
    // 1.0 below it and throws.
    Require(Seconds(b.maxLatencySeconds) && b.maxLatencySeconds >= b.minLatencySeconds, where,
            "maxLatencySeconds must be at least minLatencySeconds", b.maxLatencySeconds);
    Require(Seconds(b.durationSeconds), where, "durationSeconds must be 0 or more", b.durationSeconds);
    Require(Seconds(b.closeAfterSeconds), where, "closeAfterSeconds must be 0 or more", b.closeAfterSeconds);
}

void CheckConfig(const AdNetworkConfig& config) {
    CheckScreen(config.screen);
    Require(Seconds(config.initDelaySeconds), "ad network", "initDelaySeconds must be 0 or more",
            config.initDelaySeconds);
    Require(Seconds(config.networkErrorDelaySeconds), "ad network",
            "networkErrorDelaySeconds must be 0 or more", config.networkErrorDelaySeconds);
    // Negative values must pass, as they mean never ready; only NaN is refused.
    for (double ready : config.adapterReadyAfterSeconds) {
        Require(!std::isnan(ready), "ad network", "adapterReadyAfterSeconds must be a number", ready);
    }
    // The default has no id of its own, so this label stands in for it in messages.
    CheckBehaviour("(default)", config.defaultBehaviour);
    for (const auto& [id, behaviour] : config.adUnits) CheckBehaviour(id, behaviour);
}

}  // namespace sdk::ads
