#pragma once
// Test images made with the real encoders, in every layout the decoder must read: PNG of each colour
// type, bit depth and interlacing, JPEG baseline, progressive, grey and CMYK.

#include "engine/graphics/RgbaImage.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace engine::test {

using Bytes = std::vector<std::uint8_t>;

enum class PngLayout { Rgb8, RgbColourKey, Rgba8, Grey8, GreyAlpha8, Grey16, Rgba16, Palette8, Interlaced };
enum class JpegLayout { Baseline, Progressive, Grey, Cmyk };

// A small picture with every channel varying, so a swapped or dropped channel shows.
RgbaImage Pattern(int width, int height);

// The image encoded in that layout, and what decoding it must give (grey drops colour, palette has 16
// colours, RGB drops alpha; with a colour key the pixel at (2, 3) is the transparent colour).
struct Encoded {
    Bytes bytes;
    RgbaImage expected;
};
Encoded EncodePng(PngLayout layout, const RgbaImage& source);
Encoded EncodeJpeg(JpegLayout layout, const RgbaImage& source);

// The signature and a header chunk claiming that size, nothing after: an image bomb's opening.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height);

}  // namespace engine::test
