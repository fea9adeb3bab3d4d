#pragma once
// How the ad manager's log lines render values: booleans as "True"/"False", numbers in plain decimal.

#include <string>

namespace game::AdText {

inline std::string Bool(bool value) {
    return value ? "True" : "False";
}

// 10 -> "10", 2.5 -> "2.5".
std::string Number(float value);

}  // namespace game::AdText
