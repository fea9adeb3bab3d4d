/*
 * Converts bytes to Base64 text and back by regrouping bits: three 8-bit bytes become four 6-bit
 * alphabet indexes. Encoding handles whole triples in a loop and pads the remainder. Decoding
 * looks characters up in a table derived at compile time from the same alphabet, collects their
 * bits in an accumulator and throws Base64Error through Reject at the first bad character.
 */
#include "engine/io/Base64.h"

#include <array>
#include <cstdint>

namespace engine {
namespace {

// Hand-written: no well-kept Debian library offers Base64 to C++ without dragging in a framework.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Cannot clash with a decoded value, since those run from 0 to 63.
constexpr std::uint8_t kInvalid = 0xff;

// Has an entry for every byte value, so a lookup by unsigned char needs no range check. "=" is
// invalid here too; padding is dealt with before the lookup.
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    table.fill(kInvalid);
    for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
    return table;
}
constexpr std::array<std::uint8_t, 256> kDecode = MakeDecodeTable();

[[noreturn]] void Reject(std::size_t offset, const std::string& reason) {
    throw Base64Error("invalid Base64 at offset " + std::to_string(offset) + ": " + reason);
}

std::string Describe(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Visible ASCII is quoted as it is; spaces, control and non-ASCII bytes appear in hex, a
    // newline as "byte 0x0a".
    if (byte >= 0x21 && byte < 0x7f) return std::string("character '") + c + "'";
    static constexpr char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xf];
}

}  // namespace

std::string Base64Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to unsigned char matter where char is signed: a byte from 0x80 up would
        // otherwise sign-extend over its neighbours. "Man" gives 0x4d616e, split into 19, 22, 5,
        // 46, which is "TWFu".
        const std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
                                     static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1]))
                                         << 8 |
                                     static_cast<unsigned char>(bytes[i + 2]);
        out += kAlphabet[triple >> 18];
        out += kAlphabet[(triple >> 12) & 0x3f];
        out += kAlphabet[(triple >> 6) & 0x3f];
        out += kAlphabet[triple & 0x3f];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // Absent bytes count as zero bits: "M" gives 0x4d0000, so indexes 19 and 16, then padding:
        // "TQ==".
        std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
        if (rest == 2) triple |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        out += kAlphabet[triple >> 18];
        out += kAlphabet[(triple >> 12) & 0x3f];
        out += rest == 2 ? kAlphabet[(triple >> 6) & 0x3f] : '=';
        out += '=';
    }
    return out;
}

std::string Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) {
        throw Base64Error("invalid Base64: length " + std::to_string(text.size()) +
                          " is not a multiple of 4");
    }
    std::size_t padding = 0;
    // Non-empty text has at least 4 characters after the length check, so size() - 2 is a valid
    // index. A third "=" stays among the data characters and is rejected in the loop.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    const std::size_t dataChars = text.size() - padding;

    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const std::uint8_t value = kDecode[static_cast<unsigned char>(text[i])];
        if (value == kInvalid) {
            Reject(i,
                   text[i] == '=' ? "\"=\" before the end" : Describe(text[i]) + " is not in the alphabet");
        }
        // Old bits shift out at the top harmlessly; only the low bitCount bits are still unread.
        // For "TQ==", 19 then 16 make 1232 with 12 bits: 1232 >> 4 is 77, "M", and the 4 bits left
        // are zero. "TR==" would leave a 1 there and be refused.
        bits = (bits << 6) | value;
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out += static_cast<char>((bits >> bitCount) & 0xff);
        }
    }
    // A final group keeps 2 or 4 unused bits; an encoder always leaves them zero.
    if ((bits & ((1u << bitCount) - 1)) != 0) Reject(dataChars - 1, "non-zero bits after the last byte");
    return out;
}

}  // namespace engine
