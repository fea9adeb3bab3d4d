// Cash as the labels show it: en-US "N0", digits grouped by three with "," and no decimals.
#include "game/ui/CashFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace game {
namespace {

TEST(CashFormatTest, DigitsAreGroupedByThreeWithAnOptionalMinus) {
    struct Case {
        std::int64_t amount;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {950, "950"},
        {1000, "1,000"},
        {12500, "12,500"},
        {999999, "999,999"},
        {1000000, "1,000,000"},
        {1234567, "1,234,567"},
        {-5, "-5"},
        {-2500, "-2,500"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
        {INT64_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatCash(c.amount), c.text) << c.amount;
}

}  // namespace
}  // namespace game
