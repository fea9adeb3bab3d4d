/*
 * Checks that PNG and JPEG bytes decode to the right RGBA pixels, and that damaged, cut or
 * oversized data ends in an error text instead. Good files are made in memory by the encoders,
 * which also return the pixels to expect, and the decoded image is compared with those within a
 * tolerance per layout. Bad files are mostly derived from good ones by cutting them, changing a
 * byte or rewriting the size in the header. DecodeImage returns either an image or a string, and
 * the helpers here turn that result into something a failed test can print.
 */
#include "engine/graphics/ImageDecode.h"

#include "tests/engine/graphics/ImageEncode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

using test::Bytes;
using test::EncodeJpeg;
using test::EncodePng;
using test::JpegLayout;
using test::Pattern;
using test::PngHeaderOnly;
using test::PngLayout;

// The largest difference of any channel of any pixel; sizes must match.
int MaxDifference(const RgbaImage& a, const RgbaImage& b) {
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    // 256 is more than two 8-bit channels can differ by, so unequal sizes fail at any tolerance.
    // Leaving here also keeps the loop below inside both pixel arrays.
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return 256;
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) worst = std::max(worst, std::abs(a.pixels[i] - b.pixels[i]));
    return worst;
}

// A success becomes a text such as "(decoded 32x32)", which matches no expected error, so a file
// that decodes by mistake fails with a readable message.
std::string ErrorOf(const std::variant<RgbaImage, std::string>& result) {
    if (const auto* error = std::get_if<std::string>(&result)) return *error;
    return "(decoded " + std::to_string(std::get<RgbaImage>(result).width) + "x" +
           std::to_string(std::get<RgbaImage>(result).height) + ")";
}

void ExpectDecodesTo(const test::Encoded& encoded, ImageFormat format, int tolerance) {
    EXPECT_EQ(DetectImageFormat(encoded.bytes), format);
    const auto result = DecodeImage(encoded.bytes);
    // std::get would throw on an error string, so the helper returns here. Only the helper is
    // left; the calling loop goes on with its next case.
    ASSERT_TRUE(std::holds_alternative<RgbaImage>(result)) << ErrorOf(result);
    EXPECT_LE(MaxDifference(std::get<RgbaImage>(result), encoded.expected), tolerance);
}

TEST(ImageDecodeTest, EveryPngLayoutComesOutAsRgba) {
    struct Case {
        const char* name;
        PngLayout layout;
        int tolerance;  // 16-bit samples are rounded to 8 bits
    };
    // The 16-bit layouts may be one step off because the encoder fills the low byte with 0x5a: 255
    // is stored as 0xff5a = 65370, and 65370 / 257 is about 254.4, which rounds to 254.
    const Case cases[] = {
        {"RGB", PngLayout::Rgb8, 0},           {"RGB with a transparent colour", PngLayout::RgbColourKey, 0},
        {"RGBA", PngLayout::Rgba8, 0},
        {"grey", PngLayout::Grey8, 0},         {"grey and alpha", PngLayout::GreyAlpha8, 0},
        {"grey 16-bit", PngLayout::Grey16, 1}, {"RGBA 16-bit", PngLayout::Rgba16, 1},
        {"palette with transparency", PngLayout::Palette8, 0},
        {"interlaced", PngLayout::Interlaced, 0},
    };
    // Odd sizes, so the interlaced passes and row ends are not all full.
    const RgbaImage source = Pattern(13, 11);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDecodesTo(EncodePng(c.layout, source), ImageFormat::Png, c.tolerance);
    }
}

TEST(ImageDecodeTest, EveryJpegLayoutComesOutAsRgbaWithinTolerance) {
    const struct {
        const char* name;
        JpegLayout layout;
    } cases[] = {
        {"baseline", JpegLayout::Baseline},
        {"progressive", JpegLayout::Progressive},
        {"grey", JpegLayout::Grey},
        {"CMYK with an Adobe marker", JpegLayout::Cmyk},
    };
    // Both sides are multiples of 8, so the picture fills whole 8x8 JPEG blocks and no padded edge
    // adds to the error.
    const RgbaImage source = Pattern(40, 32);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectDecodesTo(EncodeJpeg(c.layout, source), ImageFormat::Jpeg, 8);
    }
}

Bytes Cut(const Bytes& bytes, std::size_t size) {
    // A size beyond the end gives the whole file; without the clamp the end iterator would lie
    // past the data.
    return Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(size, bytes.size())));
}

// A JPEG whose frame header claims another size (the size sits after the marker, length and precision).
Bytes WithJpegSize(Bytes jpeg, std::uint16_t width, std::uint16_t height) {
    // Starts after the two-byte start marker and takes the first match. The bound keeps the
    // furthest write, i + 8, inside the data.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        // 0xc0 marks a baseline frame and 0xc2 a progressive one, the two kinds EncodeJpeg writes.
        if (jpeg[i] == 0xff && (jpeg[i + 1] == 0xc0 || jpeg[i + 1] == 0xc2)) {
            // JPEG stores the height before the width, each with its high byte first: 60000 is
            // 0xea60, written as 0xea, 0x60.
            jpeg[i + 5] = static_cast<std::uint8_t>(height >> 8);
            jpeg[i + 6] = static_cast<std::uint8_t>(height);
            jpeg[i + 7] = static_cast<std::uint8_t>(width >> 8);
            jpeg[i + 8] = static_cast<std::uint8_t>(width);
            return jpeg;
        }
    }
    ADD_FAILURE() << "no frame header";
    return jpeg;
}

TEST(ImageDecodeTest, DamagedOrOversizedDataGivesItsError) {
    const Bytes png = EncodePng(PngLayout::Rgba8, Pattern(32, 32)).bytes;
    const Bytes jpeg = EncodeJpeg(JpegLayout::Baseline, Pattern(32, 32)).bytes;
    Bytes noise(64);
    std::uint32_t seed = 12345;
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    for (auto& b : noise) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 16);
    // PNG data starts with 0x89 and JPEG data with 0xff, so this first byte rules out both
    // whatever the generator produced.
    noise[0] = 0x42;
    Bytes flipped = png;
    // XOR with a non-zero value is certain to change the byte, while the file keeps its length and
    // chunk layout. The error must therefore come from the contents of the chunk, not from
    // truncation.
    flipped[flipped.size() / 2] ^= 0x55;  // inside the compressed pixels
    const Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x10, 0, 0x10, 0, 0x80, 0, 0};

    const struct {
        const char* name;
        Bytes bytes;
        std::string error;
    } cases[] = {
        {"empty", {}, "image data is empty"},
        {"random bytes", noise, "unknown image format: 64 bytes that are neither PNG nor JPEG"},
        {"GIF", gif, "unknown image format"},
        {"PNG signature only", Cut(png, 8), "PNG data is truncated"},
        {"PNG cut inside its header", Cut(png, 20), "PNG data is truncated"},
        {"PNG cut inside its pixels", Cut(png, png.size() / 2), "PNG data is truncated"},
        {"PNG cut before its end chunk", Cut(png, png.size() - 6), "PNG data is truncated"},
        {"PNG with a damaged pixel chunk", flipped, "PNG data is corrupt: IDAT: "},
        {"PNG bomb header 100000x100000", PngHeaderOnly(100000, 100000),
         "image too large: 100000x100000 (limit 4096 px a side)"},
        {"PNG 4097 wide", EncodePng(PngLayout::Rgb8, Pattern(4097, 1)).bytes,
         "image too large: 4097x1 (limit 4096 px a side)"},
        // At the limits (4096 a side is exactly 64 MiB): not refused for its size, only for its missing pixels.
        {"PNG header 4096x4096", PngHeaderOnly(4096, 4096), "PNG data is truncated"},
        {"PNG header 0x5", PngHeaderOnly(0, 5), "image has no pixels: 0x5"},
        {"JPEG claiming 60000x60000", WithJpegSize(jpeg, 60000, 60000),
         "image too large: 60000x60000 (limit 4096 px a side)"},
        {"JPEG start marker only", Cut(jpeg, 3), "JPEG data is corrupt"},
        {"JPEG cut inside its header", Cut(jpeg, 100), "JPEG data is corrupt"},
        {"JPEG cut inside its pixels", Cut(jpeg, jpeg.size() / 2),
         "JPEG data is corrupt: Premature end of JPEG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = ErrorOf(DecodeImage(c.bytes));
        // Only the start of the message is compared, so an expected text can leave out the detail
        // that a decoder library adds at its end.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

// Run under AddressSanitizer this also shows no cut makes the decoders read past the data.
TEST(ImageDecodeTest, EveryCutOfAFileIsAnError) {
    // Both layouts send the picture in several passes, so a late cut can leave a complete but
    // coarse image, which must still count as an error. The pictures are tiny because the file is
    // decoded once per byte of its length.
    const Bytes files[] = {EncodePng(PngLayout::Interlaced, Pattern(9, 7)).bytes,
                           EncodeJpeg(JpegLayout::Progressive, Pattern(16, 16)).bytes};
    for (const Bytes& file : files) {
        // The full length is left out, since the whole file is valid.
        for (std::size_t size = 0; size < file.size(); ++size) {
            const Bytes cut = Cut(file, size);
            ASSERT_TRUE(std::holds_alternative<std::string>(DecodeImage(cut))) << "cut at " << size;
        }
    }
}

TEST(ImageDecodeTest, DecodedSizeLimitIsCheckedBeforeThePixelsAreRead) {
    // 1024x1024 is within the side limit, so only the byte limit can refuse it: 1024 * 1024 * 4 is
    // 4 MiB. 512 * 512 * 4 equals 1u << 20 exactly, so a size equal to the limit is accepted.
    const ImageDecodeLimits limits{.maxSide = 4096, .maxBytes = 1u << 20};
    EXPECT_EQ(ErrorOf(DecodeImage(PngHeaderOnly(1024, 1024), limits)),
              "image too large: 1024x1024 takes 4.0 MiB decoded (limit 1.0 MiB)");
    // Just under the cap it goes on to read the pixels (which this header lacks).
    EXPECT_EQ(ErrorOf(DecodeImage(PngHeaderOnly(512, 512), limits)), "PNG data is truncated");
}

}  // namespace
}  // namespace engine
