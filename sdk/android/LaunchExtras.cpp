/*
 * Turns the command-line text into key and value pairs, and the pairs into compact JSON. Both the
 * vector and ordered_json keep the order in which the pairs were given. A bad pair throws, so the
 * caller never gets a partly parsed list. There is no escape for a comma, so a value cannot
 * contain one.
 */
#include "sdk/android/LaunchExtras.h"

#include <nlohmann/json.hpp>

namespace sdk {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

}  // namespace

LaunchExtras ParseLaunchExtras(std::string_view text) {
    LaunchExtras extras;
    if (Trim(text).empty()) return extras;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find(',', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view pair = text.substr(pos, end - pos);
        // Advancing before the checks lets the continue below move past an empty pair.
        pos = end + 1;
        if (Trim(pair).empty()) {  // "a=1," or "a=1,,b=2": nothing between the commas
            if (end == text.size()) break;
            continue;
        }
        // Only the first "=" splits: "url=a=b" gives key "url" and value "a=b", and "k=" gives an
        // empty value.
        const std::size_t eq = pair.find('=');
        if (eq == std::string_view::npos) {
            throw LaunchExtrasError("--launch-extras: '" + std::string(Trim(pair)) + "' is not key=value");
        }
        const std::string key(Trim(pair.substr(0, eq)));
        if (key.empty()) {
            throw LaunchExtrasError("--launch-extras: '" + std::string(Trim(pair)) + "' has an empty key");
        }
        for (const auto& [k, v] : extras) {
            if (k == key) throw LaunchExtrasError("--launch-extras: key '" + key + "' is given twice");
        }
        extras.emplace_back(key, std::string(Trim(pair.substr(eq + 1))));
        if (end == text.size()) break;
    }
    return extras;
}

std::string LaunchExtrasJson(const LaunchExtras& extras) {
    if (extras.empty()) return {};
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : extras) object[key] = value;
    // With -1 the JSON stays on one line. The replace handler puts U+FFFD in place of invalid
    // UTF-8, where the default handler would throw.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace sdk
