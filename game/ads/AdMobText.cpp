/*
 * Renders a float as the shortest text that reads back the same.
 */
#include "game/ads/AdMobText.h"

#include <fmt/format.h>

namespace game::AdText {

std::string Number(float value) {
    return fmt::format("{}", value);
}

}  // namespace game::AdText
