// PNG from memory with libpng. libpng reports errors by longjmp; each function that calls into it sets
// its own jump point first and holds nothing with a destructor, so the jump skips no C++ clean-up. The
// pixel memory and the png structs belong to DecodePng, which calls them.

#include "engine/graphics/ImageDecodeParts.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

namespace engine::image_decode {
namespace {

struct PngSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t offset = 0;
    bool truncated = false;
    char message[192] = {};
    std::jmp_buf jump;
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
    auto* source = static_cast<PngSource*>(png_get_error_ptr(png));
    std::snprintf(source->message, sizeof source->message, "%s", message);
    std::longjmp(source->jump, 1);
}

// Ancillary chunks with a bad CRC and the like: the picture itself is still whole.
void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp png, png_bytep out, png_size_t length) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (length > source->size - source->offset) {
        source->truncated = true;
        png_error(png, "truncated");
    }
    std::memcpy(out, source->data + source->offset, length);
    source->offset += length;
}

// The chunks up to the first IDAT: the size, colour type and palette.
bool ReadPngHeader(png_structp png, png_infop info, PngSource& source) {
    if (setjmp(source.jump)) return false;
    png_read_info(png, info);
    return true;
}

// Asks libpng for 8-bit RGBA whatever the file holds, then reads every row (all seven passes of an
// interlaced file) and the chunks after the pixels, so a file cut short anywhere is an error.
bool ReadPngPixels(png_structp png, png_infop info, PngSource& source, png_bytep* rows) {
    if (setjmp(source.jump)) return false;
    const png_byte colour = png_get_color_type(png, info);
    const png_byte depth = png_get_bit_depth(png, info);
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    if (depth == 16) png_set_scale_16(png);
    if (colour == PNG_COLOR_TYPE_GRAY || colour == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(png_get_image_width(png, info)) * 4)
        png_error(png, "unsupported pixel layout");
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

struct PngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngReader() { png_destroy_read_struct(&png, &info, nullptr); }
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// libpng reads every chunk up to the pixels before it tells the size, so a file that is only a header
// claiming a huge size would fail as truncated; the size is in the first chunk at a fixed place, and a
// refusal for that is the clearer message.
std::optional<std::string> RefuseByFirstChunk(std::span<const std::uint8_t> bytes, const ImageDecodeLimits& limits) {
    static constexpr std::uint8_t kHeader[] = {'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || !std::equal(std::begin(kHeader), std::end(kHeader), bytes.begin() + 12))
        return std::nullopt;
    return CheckSize(BigEndian32(bytes.data() + 16), BigEndian32(bytes.data() + 20), limits);
}

std::string PngFailure(const PngSource& source) {
    if (source.truncated) return "PNG data is truncated";
    return std::string("PNG data is corrupt: ") + source.message;
}

}  // namespace

std::variant<RgbaImage, std::string> DecodePng(std::span<const std::uint8_t> bytes, const ImageDecodeLimits& limits) {
    if (auto refused = RefuseByFirstChunk(bytes, limits)) return *refused;
    PngSource source;
    source.data = bytes.data();
    source.size = bytes.size();
    PngReader reader;
    // Default handlers while creating (libpng guards its own creation); ours from then on.
    reader.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (reader.png) reader.info = png_create_info_struct(reader.png);
    if (!reader.png || !reader.info) return std::string("PNG decoder could not start: out of memory");
    png_set_error_fn(reader.png, &source, OnPngError, OnPngWarning);
    png_set_read_fn(reader.png, &source, ReadPngBytes);

    if (!ReadPngHeader(reader.png, reader.info, source)) return PngFailure(source);
    const png_uint_32 width = png_get_image_width(reader.png, reader.info);
    const png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (auto refused = CheckSize(width, height, limits)) return *refused;

    RgbaImage image;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image.pixels.data() + static_cast<std::size_t>(y) * width * 4;
    if (!ReadPngPixels(reader.png, reader.info, source, rows.data())) return PngFailure(source);
    return image;
}

}  // namespace engine::image_decode
