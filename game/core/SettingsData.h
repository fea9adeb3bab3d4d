#pragma once
// The player's settings as stored: control scheme, control layout and the answers to the rating prompt.
// A plain record; SaveDataManager keeps the live copy and writes it to the preferences store.

#include "engine/io/RecordFields.h"

#include <cstdint>

namespace game {

struct SettingsData {
    enum class InputMethod : std::int32_t { SteeringWheel = 0, Arrows = 1, Tilt = 2 };
    enum class InputSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };

    InputMethod inputMethod = InputMethod::SteeringWheel;
    InputSize inputsSize = InputSize::Medium;
    bool isInputHandRight = true;
    // The rating prompt was answered once, what that answer was (true: the player enjoys the game), and
    // whether it was answered a second time.
    bool firstRatingPrompt = false;
    bool firstRatingPromptAnswer = false;
    bool secondRatingPrompt = false;

    // How much the on-screen controls are scaled: 0.8, 1.0 or 1.2; 1.0 for a value from a newer build.
    static float SizeFactor(InputSize size);
    float SizeFactor() const { return SizeFactor(inputsSize); }
};

// The stored order: a save keeps these fields in this order.
CD_RECORD(SettingsData, inputMethod, inputsSize, isInputHandRight, firstRatingPrompt, firstRatingPromptAnswer,
          secondRatingPrompt)
CD_ENUM(SettingsData::InputMethod, SteeringWheel, Arrows, Tilt)
CD_ENUM(SettingsData::InputSize, Small, Medium, Large)

}  // namespace game
