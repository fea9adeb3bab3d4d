#include "game/ui/CashFormat.h"

#include <algorithm>

namespace game {

std::string FormatCash(std::int64_t amount) {
    // The magnitude as unsigned, so the most negative value has one too.
    std::uint64_t magnitude =
        amount < 0 ? 0u - static_cast<std::uint64_t>(amount) : static_cast<std::uint64_t>(amount);
    std::string text;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) text.push_back(',');
        text.push_back(static_cast<char>('0' + magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (amount < 0) text.push_back('-');
    std::reverse(text.begin(), text.end());
    return text;
}

}  // namespace game
