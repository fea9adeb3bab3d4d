/*
 * Picks a decoder by the leading bytes of the data and holds the size limits the decoders share.
 * DecodeImage passes the limits on, and the JPEG decoder calls CheckSize between reading the
 * header and allocating pixels.
 */
#include "engine/graphics/ImageDecode.h"

#include "engine/graphics/ImageDecodeParts.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace engine {

ImageFormat DetectImageFormat(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 8> kPng = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    static constexpr std::array<std::uint8_t, 3> kJpeg = {0xff, 0xd8, 0xff};
    // The length test must come first: std::equal reads as many bytes as the signature has.
    if (bytes.size() >= kPng.size() && std::equal(kPng.begin(), kPng.end(), bytes.begin())) return ImageFormat::Png;
    if (bytes.size() >= kJpeg.size() && std::equal(kJpeg.begin(), kJpeg.end(), bytes.begin()))
        return ImageFormat::Jpeg;
    return ImageFormat::Unknown;
}

std::variant<RgbaImage, std::string> DecodeImage(std::span<const std::uint8_t> bytes,
                                                 const ImageDecodeLimits& limits) {
    if (bytes.empty()) return std::string("image data is empty");
    // The signature only chooses the decoder; damage further in comes back as that decoder's
    // message.
    switch (DetectImageFormat(bytes)) {
        case ImageFormat::Png:
            return image_decode::DecodePng(bytes, limits);
        case ImageFormat::Jpeg:
            return image_decode::DecodeJpeg(bytes, limits);
        case ImageFormat::Unknown:
            break;
    }
    return fmt::format("unknown image format: {} bytes that are neither PNG nor JPEG", bytes.size());
}

std::variant<RgbaImage, std::string> DecodeImage(std::string_view bytes, const ImageDecodeLimits& limits) {
    // Views the same memory as bytes without copying.
    return DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), limits);
}

namespace image_decode {

std::optional<std::string> CheckSize(std::uint64_t width, std::uint64_t height, const ImageDecodeLimits& limits) {
    if (width == 0 || height == 0) return fmt::format("image has no pixels: {}x{}", width, height);
    // A negative maxSide would turn into a huge unsigned limit; held to 0, it refuses every image.
    const auto side = static_cast<std::uint64_t>(std::max(limits.maxSide, 0));
    if (width > side || height > side)
        return fmt::format("image too large: {}x{} (limit {} px a side)", width, height, limits.maxSide);
    // Cannot overflow: both sides have passed the side limit, so each is below 2^31 and the
    // product stays under 2^64. At the default limits 4096x4096 takes exactly 64 MiB, which is
    // still accepted.
    const std::uint64_t bytes = width * height * 4;
    if (bytes > limits.maxBytes) {
        return fmt::format("image too large: {}x{} takes {:.1f} MiB decoded (limit {:.1f} MiB)", width, height,
                           static_cast<double>(bytes) / (1 << 20),
                           static_cast<double>(limits.maxBytes) / (1 << 20));
    }
    return std::nullopt;
}

}  // namespace image_decode
}  // namespace engine
