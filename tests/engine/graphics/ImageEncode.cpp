/*
 * Makes PNG and JPEG files in memory, each together with the RGBA pixels a decoder should return
 * for it. A generated gradient serves as the source; libpng or libjpeg writes it in the wanted
 * layout, and the expected pixels start as a copy of the source and are changed wherever that
 * layout cannot hold them, as with lost alpha, grey or a palette. Any change to what is written
 * must therefore be matched in what is expected. A bare PNG header is put together by hand with
 * its own checksum, so it can claim huge or empty sizes without any pixels behind it.
 */
#include "tests/engine/graphics/ImageEncode.h"

#include <png.h>

#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <array>
#include <cstdlib>
#include <cstring>

namespace engine::test {

RgbaImage Pattern(int width, int height) {
    RgbaImage image = RgbaImage::Filled(width, height, 0, 0, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = image.at(x, y);
            // Red runs from 0 to 255 across and green likewise downwards, so swapped channels or
            // axes show. A side of one pixel divides by 1 instead of 0.
            p[0] = static_cast<std::uint8_t>(x * 255 / (width > 1 ? width - 1 : 1));
            p[1] = static_cast<std::uint8_t>(y * 255 / (height > 1 ? height - 1 : 1));
            p[2] = static_cast<std::uint8_t>(255 - (p[0] + p[1]) / 2);
            // The largest x + y is width + height - 2, so alpha runs from 64 in the first corner
            // to 64 + 191 = 255 in the last; a 1x1 image divides by 1.
            p[3] = static_cast<std::uint8_t>(64 + (x + y) * 191 / (width + height > 2 ? width + height - 2 : 1));
        }
    }
    return image;
}

namespace {

void Put16(std::vector<std::uint8_t>& row, std::uint8_t value) {
    // The high byte carries the value and the low byte a constant, so reading the wrong byte shows.
    row.push_back(value);
    // PNG holds 16-bit samples high byte first, so this push has to come second.
    row.push_back(0x5a);
}

struct PngPlan {
    int colourType = PNG_COLOR_TYPE_RGB;
    int depth = 8;
    bool interlaced = false;
};

PngPlan PlanFor(PngLayout layout) {
    switch (layout) {
        case PngLayout::Rgb8: return {PNG_COLOR_TYPE_RGB, 8, false};
        // Same plan as plain RGB: EncodePng adds the transparent colour by checking the layout
        // itself.
        case PngLayout::RgbColourKey: return {PNG_COLOR_TYPE_RGB, 8, false};
        case PngLayout::Rgba8: return {PNG_COLOR_TYPE_RGBA, 8, false};
        case PngLayout::Grey8: return {PNG_COLOR_TYPE_GRAY, 8, false};
        case PngLayout::GreyAlpha8: return {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false};
        case PngLayout::Grey16: return {PNG_COLOR_TYPE_GRAY, 16, false};
        case PngLayout::Rgba16: return {PNG_COLOR_TYPE_RGBA, 16, false};
        case PngLayout::Palette8: return {PNG_COLOR_TYPE_PALETTE, 8, false};
        case PngLayout::Interlaced: return {PNG_COLOR_TYPE_RGBA, 8, true};
    }
    return {};
}

constexpr int kPaletteSize = 16;

int PaletteIndex(int x, int y) {
    // For coordinates from 0 up the result stays within the palette: (5, 4) gives 17 % 16 = 1. The
    // index changes along rows and columns, so shifted pixels show.
    return (x + 3 * y) % kPaletteSize;
}

}  // namespace

Encoded EncodePng(PngLayout layout, const RgbaImage& source) {
    const PngPlan plan = PlanFor(layout);
    Encoded result;
    result.expected = source;
    std::array<png_color, kPaletteSize> palette{};
    std::array<png_byte, kPaletteSize> paletteAlpha{};
    for (int i = 0; i < kPaletteSize; ++i) {
        // At i = 15 the entry is (240, 120, 75) with alpha 75, so nothing wraps in a byte, and
        // each entry has its own red and alpha to reveal a wrong index.
        palette[i] = {static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9), static_cast<png_byte>(i * 5)};
        paletteAlpha[i] = static_cast<png_byte>(255 - i * 12);
    }
    // The rows are built in full before writing, because an interlaced image is written in several
    // passes over them.
    std::vector<std::vector<std::uint8_t>> rows(source.height);
    for (int y = 0; y < source.height; ++y) {
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* p = source.at(x, y);
            std::uint8_t* e = result.expected.at(x, y);
            auto& row = rows[y];
            switch (plan.colourType) {
                case PNG_COLOR_TYPE_RGB:
                    row.insert(row.end(), p, p + 3);
                    // The file holds no alpha, so the decoder has to fill in opaque.
                    e[3] = 255;
                    break;
                case PNG_COLOR_TYPE_RGBA:
                    if (plan.depth == 16) {
                        for (int k = 0; k < 4; ++k) Put16(row, p[k]);
                    } else {
                        row.insert(row.end(), p, p + 4);
                    }
                    break;
                case PNG_COLOR_TYPE_GRAY:
                    if (plan.depth == 16) Put16(row, p[0]); else row.push_back(p[0]);
                    // Grey is taken from the red channel; e[0] already equals it through the copy
                    // of the source.
                    e[1] = e[2] = p[0];
                    e[3] = 255;
                    break;
                case PNG_COLOR_TYPE_GRAY_ALPHA:
                    row.push_back(p[0]);
                    row.push_back(p[3]);
                    e[1] = e[2] = p[0];
                    break;
                case PNG_COLOR_TYPE_PALETTE: {
                    const int index = PaletteIndex(x, y);
                    row.push_back(static_cast<std::uint8_t>(index));
                    // The index depends on the position alone, so the expected colour comes from
                    // the palette and the source pixel plays no part.
                    e[0] = palette[index].red;
                    e[1] = palette[index].green;
                    e[2] = palette[index].blue;
                    e[3] = paletteAlpha[index];
                    break;
                }
            }
        }
    }

    // Without error callbacks libpng uses its default handling, which ends the program, so a
    // failed encode is not returned to the caller.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &result.bytes,
        [](png_structp p, png_bytep data, png_size_t length) {
            // libpng hands over the file in many pieces; each is appended to result.bytes, which
            // must stay in place until png_write_end.
            auto* out = static_cast<Bytes*>(png_get_io_ptr(p));
            out->insert(out->end(), data, data + length);
        },
        nullptr);
    png_set_IHDR(png, info, source.width, source.height, plan.depth, plan.colourType,
                 plan.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency must be set before png_write_info, which writes them out ahead
    // of the pixels.
    if (plan.colourType == PNG_COLOR_TYPE_PALETTE) {
        png_set_PLTE(png, info, palette.data(), kPaletteSize);
        png_set_tRNS(png, info, paletteAlpha.data(), kPaletteSize, nullptr);
    }
    if (layout == PngLayout::RgbColourKey) {
        // The source must be at least 3 wide and 4 high. The key applies to each pixel of that
        // colour, yet only this one is expected transparent, so its colour must occur once; in a
        // 13x11 gradient it is (42, 76, 196).
        const std::uint8_t* key = source.at(2, 3);
        png_color_16 colour{};
        colour.red = key[0];
        colour.green = key[1];
        colour.blue = key[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
        result.expected.at(2, 3)[3] = 0;
    }
    png_write_info(png, info);
    // Lets libpng pick the pixels of each pass out of the full-width rows.
    if (plan.interlaced) png_set_interlace_handling(png);
    std::vector<png_bytep> pointers;
    // These point into the row vectors, which must not be resized before the image is written.
    for (auto& row : rows) pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return result;
}

Encoded EncodeJpeg(JpegLayout layout, const RgbaImage& source) {
    Encoded result;
    result.expected = source;
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The handler must be set before jpeg_create_compress, which may already report through it,
    // and must outlive info. The standard one exits the program on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes libjpeg allocate the buffer and grow it as needed.
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = static_cast<JDIMENSION>(source.width);
    info.image_height = static_cast<JDIMENSION>(source.height);
    info.input_components = layout == JpegLayout::Grey ? 1 : layout == JpegLayout::Cmyk ? 4 : 3;
    info.in_color_space = layout == JpegLayout::Grey ? JCS_GRAYSCALE : layout == JpegLayout::Cmyk ? JCS_CMYK : JCS_RGB;
    // Reads in_color_space to choose the colour space of the file, so it must follow that line,
    // and it sets the defaults that the calls below adjust. For CMYK it also turns on the Adobe
    // marker.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 98, TRUE);
    // Full-resolution colour, so the comparison tolerance can stay small.
    for (int c = 0; c < info.num_components; ++c) info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (layout == JpegLayout::Progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<std::uint8_t> row;
    for (int y = 0; y < source.height; ++y) {
        row.clear();
        for (int x = 0; x < source.width; ++x) {
            const std::uint8_t* p = source.at(x, y);
            std::uint8_t* e = result.expected.at(x, y);
            e[3] = 255;
            if (layout == JpegLayout::Grey) {
                row.push_back(p[0]);
                e[1] = e[2] = p[0];
            } else if (layout == JpegLayout::Cmyk) {
                // Inverted inks, as files with an Adobe marker hold them; the lower half carries black.
                const std::uint8_t black = y < source.height / 2 ? 255 : 160;
                row.insert(row.end(), {p[0], p[1], p[2], black});
                // Black at 255 leaves the colour as it is; at 160 a channel of 200 becomes 200 *
                // 160 / 255 = 125.
                for (int k = 0; k < 3; ++k) e[k] = static_cast<std::uint8_t>(p[k] * black / 255);
            } else {
                row.insert(row.end(), p, p + 3);
            }
        }
        // Taken only once the row is complete, because growing the vector can move its data.
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    // Flushes the last data and stores the final address and length in memory and size, so both
    // may be read only after this.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    result.bytes.assign(memory, memory + size);
    // The buffer from jpeg_mem_dest belongs to the caller, and jpeg_destroy_compress does not free
    // it.
    std::free(memory);
    return result;
}

namespace {

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // 0u - 1u is all ones and 0u - 0u is zero, so the polynomial is mixed in only when the bit
        // shifted out is 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

}  // namespace

// Gives 33 bytes: 8 of signature, 4 of length, 4 of chunk type, 13 of data and 4 of checksum.
Bytes PngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    PutBigEndian(out, 13);
    // The checksum covers the chunk type and data but not the length, so the start is noted after
    // the length. An index stays valid when the vector grows.
    const std::size_t chunk = out.size();
    out.insert(out.end(), {'I', 'H', 'D', 'R'});
    PutBigEndian(out, width);
    PutBigEndian(out, height);
    out.insert(out.end(), {8, PNG_COLOR_TYPE_RGBA, 0, 0, 0});
    // The checksum has to be right, or a decoder could reject the header for that before looking
    // at the size.
    PutBigEndian(out, Crc32(out.data() + chunk, out.size() - chunk));
    return out;
}

}  // namespace engine::test
