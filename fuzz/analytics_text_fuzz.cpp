// The analytics text rule on any name or value the game hands it (level names, store texts, player
// input): the result is cut to the limit in characters, never inside a UTF-8 sequence, keeps valid
// UTF-8 valid, and normalising it again changes nothing.
#include "fuzz/FuzzCheck.h"
#include "game/platform/AnalyticsText.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <string_view>

namespace {

// Characters as the rule counts them (a valid sequence is one, any other byte is one), or -1 when the
// text is not valid UTF-8 and strict is set.
long Characters(std::string_view text, bool strict) {
    long count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        if (b < 0x80) {
            length = 1;
        } else if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
        }
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (valid && length == 3) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(b == 0xE0 && b1 < 0xA0) && !(b == 0xED && b1 >= 0xA0);
        }
        if (valid && length == 4) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            valid = !(b == 0xF0 && b1 < 0x90) && !(b == 0xF4 && b1 >= 0x90);
        }
        if (!valid && strict) return -1;
        i += valid ? length : 1;
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::size_t limit = input.ConsumeIntegralInRange<std::size_t>(0, 120);
    const std::string text = input.ConsumeRemainingBytesAsString();
    const std::string normalised = game::NormaliseAnalyticsText(text, limit);
    CD_FUZZ_CHECK(Characters(normalised, false) <= static_cast<long>(limit));
    CD_FUZZ_CHECK(normalised.find_first_of(" .()") == std::string::npos);
    if (Characters(text, true) >= 0) CD_FUZZ_CHECK(Characters(normalised, true) >= 0);
    CD_FUZZ_CHECK(game::NormaliseAnalyticsText(normalised, limit) == normalised);
    return 0;
}
