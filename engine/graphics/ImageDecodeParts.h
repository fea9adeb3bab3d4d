#pragma once
// What the format decoders behind DecodeImage share: the size check each makes from its header before
// it takes pixel memory. Internal to engine/graphics.

#include "engine/graphics/ImageDecode.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine::image_decode {

// Why an image of that size is refused, or nothing when it may be decoded.
std::optional<std::string> CheckSize(std::uint64_t width, std::uint64_t height, const ImageDecodeLimits& limits);

std::variant<RgbaImage, std::string> DecodePng(std::span<const std::uint8_t> bytes, const ImageDecodeLimits& limits);
std::variant<RgbaImage, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageDecodeLimits& limits);

}  // namespace engine::image_decode
