/*
 * Turns the text form of a scripted load outcome into a ScriptedOutcome and gives its kinds their
 * names. Parsing cuts the text at the first '@', then cuts what stands before it at the first ':',
 * and checks kind, code and timing in that order. The first part that fails throws, so a half-read
 * outcome never reaches the caller.
 */
#include "sdk/ads/LoadOutcome.h"

#include "sdk/common/EnumNames.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace sdk::ads {
namespace {

[[noreturn]] void Bad(std::string_view text, const std::string& why) {
    throw std::invalid_argument("load outcome \"" + std::string(text) + "\": " + why +
                                " (expected kind[:code][@seconds|@held], kind fill, no_fill or error)");
}

using Kind = ScriptedOutcome::Kind;
// Read in both directions, by ToString and by the parser, so the two agree on the spelling.
constexpr auto kKindNames =
    MakeEnumNames<Kind>({{Kind::Fill, "fill"}, {Kind::NoFill, "no_fill"}, {Kind::Error, "error"}}, "fill");

}  // namespace

std::string_view ToString(ScriptedOutcome::Kind kind) {
    return kKindNames.Name(kind);
}

// "error:2@held" is cut into kind "error", code "2" and timing "held": errorCode becomes 2, held
// is true and latencySeconds stays 0.
ScriptedOutcome ParseScriptedOutcome(std::string_view text) {
    ScriptedOutcome outcome;
    std::string_view rest = text;
    std::string_view timing;
    if (const auto at = rest.find('@'); at != std::string_view::npos) {
        timing = rest.substr(at + 1);
        rest = rest.substr(0, at);
    }
    std::string_view code;
    if (const auto colon = rest.find(':'); colon != std::string_view::npos) {
        code = rest.substr(colon + 1);
        rest = rest.substr(0, colon);
    }
    const auto kind = kKindNames.Parse(rest);
    if (kind) outcome.kind = *kind;
    if (!kind) Bad(text, "unknown kind \"" + std::string(rest) + "\"");
    // The search for ':' catches an empty code, so "error:" is refused instead of passing as an
    // error without one.
    if (!code.empty() || text.find(':') != std::string_view::npos) {
        if (outcome.kind != ScriptedOutcome::Kind::Error) Bad(text, "only an error takes a code");
        int value = 0;
        const auto [end, ec] = std::from_chars(code.data(), code.data() + code.size(), value);
        if (ec != std::errc() || end != code.data() + code.size()) Bad(text, "the code is not an integer");
        outcome.errorCode = value;
    }
    if (timing == "held") {
        outcome.held = true;
    } else if (!timing.empty() || text.find('@') != std::string_view::npos) {
        const std::string number(timing);
        char* end = nullptr;
        const double seconds = std::strtod(number.c_str(), &end);
        // strtod also reads "inf" and "nan", which isfinite refuses; the end check refuses
        // trailing text, as in "1.5s".
        if (number.empty() || end != number.c_str() + number.size() || !std::isfinite(seconds) ||
            seconds < 0.0) {
            Bad(text, "the latency must be 0 or more seconds, or \"held\"");
        }
        outcome.latencySeconds = seconds;
    }
    return outcome;
}

}  // namespace sdk::ads
