#pragma once
// A record with a field of every kind the record codecs take, for the fuzz programs of the JSON and
// binary readers: what one kind gets wrong shows whatever record a save or cache uses it in.

#include "engine/io/RecordFields.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fuzz {

enum class Colour : std::uint8_t { Red = 0, Green = 1, Blue = 7 };
CD_ENUM(Colour, Red, Green, Blue)

struct Inner {
    Colour colour = Colour::Red;
    std::int16_t small = 0;
    std::vector<std::string> names;
};
CD_RECORD(Inner, colour, small, names)

// What both codecs read.
struct Common {
    bool flag = false;
    std::uint8_t byte = 0;
    std::int32_t count = 0;
    std::uint32_t mask = 0;
    std::int64_t time = 0;
    std::uint64_t id = 0;
    float ratio = 0.0f;
    double precise = 0.0;
    std::string text;
    std::vector<bool> bits;
    std::vector<std::int32_t> numbers;
    std::vector<std::vector<std::uint16_t>> grid;
    Inner inner;
    std::vector<Inner> inners;
};
CD_RECORD(Common, flag, byte, count, mask, time, id, ratio, precise, text, bits, numbers, grid, inner, inners)

// What only the JSON codec reads, beside the common fields.
struct JsonOnly {
    Common common;
    std::optional<std::string> label;
    std::optional<std::int32_t> limit;
    glm::vec3 position{0.0f};
};
CD_RECORD(JsonOnly, common, label, limit, position)

}  // namespace fuzz
