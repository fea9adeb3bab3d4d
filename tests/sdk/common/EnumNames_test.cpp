// An enum's name table answers both ways, and says what it does not know.
#include "sdk/common/EnumNames.h"

#include <gtest/gtest.h>

namespace sdk {
namespace {

enum class Colour { Red, Green, Blue };
constexpr auto kColours = MakeEnumNames<Colour>({{Colour::Red, "red"}, {Colour::Green, "green"}}, "unknown");

static_assert(kColours.Name(Colour::Green) == "green", "names are known at compile time");

TEST(EnumNames, NamesValuesBothWaysWithAFallbackAndAList) {
    EXPECT_EQ(kColours.Name(Colour::Blue), "unknown");
    EXPECT_EQ(kColours.Parse("red"), Colour::Red);
    EXPECT_EQ(kColours.Parse("Red"), std::nullopt);
    EXPECT_EQ(kColours.ParseIgnoringCase("GREEN"), Colour::Green);
    EXPECT_EQ(kColours.ParseIgnoringCase("gree"), std::nullopt);
    EXPECT_EQ(kColours.List(), "red, green");
}

}  // namespace
}  // namespace sdk
