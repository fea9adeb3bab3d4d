/*
 * Checks the Base64 encoder and its strict decoder: known pairs, round trips, and malformed text
 * that must be refused with the position and reason.
 */
#include "engine/io/Base64.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Base64Test, Rfc4648Vectors) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(Base64Encode(bytes), text);
        EXPECT_EQ(Base64Decode(text), bytes);
    }
}

TEST(Base64Test, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // The lengths 0, 37, 74 up to 222 leave every remainder modulo 3, so each kind of padding
    // occurs.
    for (std::size_t length = 0; length <= bytes.size(); length += 37) {
        const std::string slice = bytes.substr(bytes.size() - length);
        EXPECT_EQ(Base64Decode(Base64Encode(slice)), slice) << length;
    }
    // The bits 111110 111111 1111 split into 62, 63 and, padded with two zeros, 60: "+", "/" and
    // "8".
    EXPECT_EQ(Base64Encode("\xfb\xff"), "+/8=");  // the two characters that differ from the URL alphabet
    EXPECT_EQ(Base64Encode("{\"totalLevels\":20}"), "eyJ0b3RhbExldmVscyI6MjB9");
}

TEST(Base64Test, RejectsNonCanonicalText) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // Offsets count from 0. In "Zh==" the "h" is 33, binary 100001; only its top two bits belong
    // to the byte, so the low 0001 must be refused. Otherwise "Zg==" and "Zh==" would decode to
    // the same byte.
    const Case cases[] = {
        {"Zg=", "length 3 is not a multiple of 4"},
        {"Zm9vY", "length 5 is not a multiple of 4"},
        {"Zm9v\n", "length 5"},
        {"Zm#v", "offset 2: character '#' is not in the alphabet"},
        {"Zm9v-_==", "offset 4: character '-'"},
        {"Zm 9", "offset 2: byte 0x20"},
        {"Zm9\xc3", "offset 3: byte 0xc3"},
        {"Z===", "offset 1: \"=\" before the end"},
        {"=Zg=", "offset 0: \"=\" before the end"},
        {"Zg==Zg==", "offset 2: \"=\" before the end"},
        {"Zh==", "offset 1: non-zero bits after the last byte"},
        {"Zm9=", "offset 2: non-zero bits after the last byte"},
    };
    for (const Case& c : cases) {
        try {
            Base64Decode(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const Base64Error& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr(c.reason)) << c.text;
        }
    }
}

}  // namespace
}  // namespace engine
