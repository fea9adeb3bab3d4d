#pragma once
// Scripted load outcomes: what the next load of a format does ("fill", "no_fill" or "error") and when
// its completion is released (after a latency of network time, or held until the test releases it).

#include <optional>
#include <string>
#include <string_view>

namespace sdk::ads {

struct ScriptedOutcome {
    enum class Kind : int { Fill = 0, NoFill = 1, Error = 2 };

    Kind kind = Kind::Fill;
    // Network time from the load (or, when held, from its release) to the completion.
    double latencySeconds = 0.0;
    // Held until AdNetwork::ReleaseHeld for its format.
    bool held = false;
    // Error only: the code and message; unset, the ad unit's error code and message.
    std::optional<int> errorCode;
    std::string errorMessage;
};

// "fill", "no_fill", "error".
std::string_view ToString(ScriptedOutcome::Kind kind);

// Reads "kind[:code][@seconds|@held]": "fill", "no_fill@0.5", "error:2@held". The code is for errors
// only. Throws std::invalid_argument naming what is wrong.
ScriptedOutcome ParseScriptedOutcome(std::string_view text);

}  // namespace sdk::ads
