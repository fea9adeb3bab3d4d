#pragma once
// Decodes image bytes that came from outside the game (downloads, the disk cache) into RGBA8: PNG with
// libpng and JPEG with libjpeg-turbo, recognised by their signature. Sizes are checked from the header
// before any pixel memory is taken, and any damage to the data is an error message, never a crash or a
// read past the buffer. Safe to call on any thread.

#include "engine/graphics/RgbaImage.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

struct ImageDecodeLimits {
    int maxSide = 4096;                    // pixels, width and height each
    std::size_t maxBytes = 64u << 20;      // of the decoded RGBA8 pixels
};

enum class ImageFormat { Unknown, Png, Jpeg };

// The format the bytes start like (Unknown also for empty data).
ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes);

// The image, or a message that says what is wrong ("image too large: 5000x20 (limit 4096 px a side)",
// "PNG data is truncated", ...). Every colour type and bit depth comes out as 8-bit RGBA, rows from the top.
std::variant<RgbaImage, std::string> DecodeImage(std::span<const std::uint8_t> bytes,
                                                 const ImageDecodeLimits& limits = {});
// The same for a body held as text (what a web response carries).
std::variant<RgbaImage, std::string> DecodeImage(std::string_view bytes, const ImageDecodeLimits& limits = {});

}  // namespace engine
