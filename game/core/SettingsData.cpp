/*
 * Turns the stored size choice into a scale; a value outside the enum leaves the switch and gets
 * 1.0.
 */
#include "game/core/SettingsData.h"

namespace game {

float SettingsData::SizeFactor(InputSize size) {
    switch (size) {
        case InputSize::Small:
            return 0.8f;
        case InputSize::Medium:
            return 1.0f;
        case InputSize::Large:
            return 1.2f;
    }
    return 1.0f;
}

}  // namespace game
