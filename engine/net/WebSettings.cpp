/*
 * Builds the web client's limits from the settings, starting from the struct's defaults and
 * range-checking each number before it is stored. The first bad number throws, so the caller never
 * gets a half-filled WebSettings.
 */
#include "engine/net/WebSettings.h"

#include "engine/io/Settings.h"

#include <fmt/format.h>

namespace engine::net {
namespace {

[[noreturn]] void Refuse(const Settings& settings, const char* key, std::string_view expected, double value) {
    throw SettingsError(fmt::format("setting '{}' from {}: must be {}, got {}", key, settings.SourceOf(key),
                                    expected, value));
}

// A time of zero would mean "no limit" to curl, which is exactly what these settings exist to prevent.
double PositiveSeconds(const Settings& settings, const char* key, double fallback) {
    const double value = settings.GetDouble(key, fallback);
    // The negated comparison also refuses NaN, for which value > 0.0 is false.
    if (!(value > 0.0) || value > 3600.0) Refuse(settings, key, "greater than 0 and at most 3600", value);
    return value;
}

long IntInRange(const Settings& settings, const char* key, int fallback, int low, int high) {
    const int value = settings.GetInt(key, fallback);
    if (value < low || value > high) Refuse(settings, key, fmt::format("from {} to {}", low, high), value);
    return value;
}

}  // namespace

WebSettings WebSettings::FromSettings(const Settings& settings) {
    WebSettings web;
    web.reachable = settings.GetBool("net.reachable", web.reachable);
    web.caBundle = settings.GetString("net.ca_bundle", web.caBundle);
    web.connectTimeoutS = PositiveSeconds(settings, "net.connect_timeout_s", web.connectTimeoutS);
    web.totalTimeoutS = PositiveSeconds(settings, "net.total_timeout_s", web.totalTimeoutS);
    // The fallback 1024 here and the 3 for redirects repeat the defaults in WebSettings, since
    // IntInRange takes an int and the fields are long; change both places together.
    web.lowSpeedBytesPerS = IntInRange(settings, "net.low_speed_bytes_per_s", 1024, 1, 1 << 30);
    web.lowSpeedTimeS = PositiveSeconds(settings, "net.low_speed_time_s", web.lowSpeedTimeS);
    // Zero is a valid count here, unlike the times above.
    web.maxRedirects = IntInRange(settings, "net.max_redirects", 3, 0, 20);
    return web;
}

}  // namespace engine::net
