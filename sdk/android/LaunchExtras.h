#pragma once
// The extras of the intent that launched the game, given on the desktop as --launch-extras
// "key=value,key2=value2".

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk {

class LaunchExtrasError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

using LaunchExtras = std::vector<std::pair<std::string, std::string>>;

// Pairs separated by ",", each "key=value" with the key and value trimmed of spaces; empty pairs and an
// empty text give nothing. Throws LaunchExtrasError naming --launch-extras and the bad pair (no "=", an empty
// key, or a key given twice).
LaunchExtras ParseLaunchExtras(std::string_view text);

// The extras as a JSON object of strings ("{\"from\":\"notification\"}"), or "" when there are none.
std::string LaunchExtrasJson(const LaunchExtras& extras);

}  // namespace sdk
