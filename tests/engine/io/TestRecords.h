/*
 * Sample data for encoding and decoding. Each struct is followed by CD_RECORD with its fields in
 * declaration order and has a defaulted ==, so a test can compare a decoded record with the
 * original in one step. A new field has to be added to both the struct and its list.
 */
#pragma once
// Records shaped like the game's, plus one with every supported field type, for the codec tests.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/io/RecordFields.h"

namespace engine::testing {

struct SettingsData {
    enum class InputMethod : std::int32_t { SteeringWheel = 0, Arrows = 1, Tilt = 2 };
    enum class InputSize : std::int32_t { Small = 0, Medium = 1, Large = 2 };

    InputMethod inputMethod = InputMethod::SteeringWheel;
    InputSize inputsSize = InputSize::Medium;
    bool isInputHandRight = true;
    bool firstRatingPrompt = false;
    bool firstRatingPromptAnswer = false;
    bool secondRatingPrompt = false;

    bool operator==(const SettingsData&) const = default;
};
CD_RECORD(SettingsData, inputMethod, inputsSize, isInputHandRight, firstRatingPrompt, firstRatingPromptAnswer,
          secondRatingPrompt)

struct ProgressData {
    std::int32_t totalLevels = 20;
    std::int32_t totalCash = 0;
    // The lambda runs for each new object and gives 16 entries, the first one true. vector<bool>
    // hands out proxies instead of bool references, so generic element code has to cope with that.
    std::vector<bool> unlockedCars = [] {
        std::vector<bool> cars(16, false);
        cars[0] = true;
        return cars;
    }();
    std::vector<std::int32_t> levelsStars;

    bool operator==(const ProgressData&) const = default;
};
CD_RECORD(ProgressData, totalLevels, totalCash, unlockedCars, levelsStars)

struct Slot {
    std::string slotid;
    std::int64_t updatetime = 0;
    bool active = false;

    bool operator==(const Slot&) const = default;
};
CD_RECORD(Slot, slotid, updatetime, active)

struct Everything {
    // 200 does not fit a signed byte, so the unsigned underlying type matters.
    enum class Small : std::uint8_t { A = 1, B = 200 };

    Small small = Small::A;
    std::int8_t tiny = -5;
    std::uint16_t port = 8080;
    std::int64_t big = -9000000000;
    // Above the largest signed 64-bit value, about 9.22e18, yet still within the unsigned range.
    std::uint64_t huge = 18000000000000000000u;
    float ratio = 0.1f;
    double precise = 1.0 / 3.0;
    std::string name = "car \"one\"\n";
    // Covers an empty string and one outside ASCII.
    std::vector<std::string> tags = {"a", "", "ü"};
    Slot slot = {"slot-1", 1700000000, true};
    std::vector<Slot> slots = {{"x", 1, false}, {"y", 2, true}};
    std::vector<std::vector<std::int32_t>> grid = {{1, 2}, {}, {3}};

    bool operator==(const Everything&) const = default;
};
CD_RECORD(Everything, small, tiny, port, big, huge, ratio, precise, name, tags, slot, slots, grid)

struct Empty {
    bool operator==(const Empty&) const = default;
};
// A record may have no fields at all.
CD_RECORD(Empty)

}  // namespace engine::testing
