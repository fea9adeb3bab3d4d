// Names and values are normalised to the service's rule: spaces, dots and brackets to "_", lower case,
// cut to the limit of their kind.
#include "game/platform/FirebaseAnalyticsManager.h"

#include <gtest/gtest.h>

#include <string>

namespace game {
namespace {

using Format = FirebaseAnalyticsManager::FormatType;

std::string Repeat(std::string_view piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(FixFormatting, NormalisesAndCutsByKind) {
    struct Case {
        std::string input;
        Format type;
        std::string expected;
    };
    const Case cases[] = {
        {"", Format::EventName, ""},
        {"Level Complete", Format::EventName, "level_complete"},
        {"com.example.game(main)", Format::EventParameterName, "com_example_game_main_"},
        {"Rate Promp (Stars) 5.0", Format::EventParameterValue, "rate_promp__stars__5_0"},
        {"MiXeD_Case-123", Format::UserPropertyValue, "mixed_case-123"},
        {Repeat("a", 41), Format::EventName, Repeat("a", 40)},
        {Repeat("b", 41), Format::EventParameterName, Repeat("b", 40)},
        {Repeat("c", 101), Format::EventParameterValue, Repeat("c", 100)},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", Format::UserPropertyName, "abcdefghijklmnopqrstuvwx"},
        {Repeat("d", 37), Format::UserPropertyValue, Repeat("d", 36)},
        {Repeat("e", 30), static_cast<Format>(9), Repeat("e", 24)},
        {Repeat("x", 40), Format::EventName, Repeat("x", 40)},
        // Beyond ASCII: letters lower-cased, the limit counted in characters, never a split sequence.
        {"Größe ÄÖÜ", Format::EventName, "größe_äöü"},
        {Repeat("É", 41), Format::EventName, Repeat("é", 40)},
        {"\xff"
         "AB",
         Format::EventName,
         "\xff"
         "ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FirebaseAnalyticsManager::FixFormatting(c.input, c.type), c.expected)
            << "input '" << c.input << "' type " << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace game
