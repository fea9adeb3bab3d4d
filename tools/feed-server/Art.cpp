#include "tools/feed-server/Art.h"

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace feedserver {
namespace {

// A 5 x 7 capital alphabet, one row a string: enough for initials without shipping a font file.
constexpr std::array<std::array<const char*, 7>, 26> kGlyphs = {{
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
    {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."},  // B
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},  // C
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},  // D
    {"#####", "#....", "#....", "####.", "#....", "#....", "#####"},  // E
    {"#####", "#....", "#....", "####.", "#....", "#....", "#...."},  // F
    {".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".###."},  // G
    {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
    {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."},  // I
    {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."},  // J
    {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"},  // K
    {"#....", "#....", "#....", "#....", "#....", "#....", "#####"},  // L
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
    {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"},  // N
    {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
    {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."},  // P
    {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"},  // Q
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},  // R
    {".####", "#....", "#....", ".###.", "....#", "....#", "####."},  // S
    {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
    {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
    {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."},  // V
    {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."},  // W
    {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"},  // X
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
    {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"},  // Z
}};

struct Pixel {
    float r, g, b, a;
};

class Canvas {
  public:
    Canvas(int width, int height) : w_(width), h_(height), px_(static_cast<std::size_t>(width * height)) {}

    // Gradient along the diagonal, with a soft light from the top.
    void Gradient(Rgb from, Rgb to) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                const float t = (static_cast<float>(x) / w_ + static_cast<float>(y) / h_) * 0.5f;
                const float light = 1.0f + 0.18f * (1.0f - static_cast<float>(y) / h_);
                auto mix = [&](std::uint8_t a, std::uint8_t b) {
                    return std::min(1.0f, (a + (b - a) * t) / 255.0f * light);
                };
                At(x, y) = {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), 1.0f};
            }
        }
    }

    // Paints colour where inside(u, v) holds, u and v in pixels, with 3 x 3 samples a pixel for smooth edges.
    template <typename Inside>
    void Paint(Inside inside, Pixel colour) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                for (int s = 0; s < 9; ++s) {
                    hits += inside(x + (s % 3 + 0.5f) / 3.0f, y + (s / 3 + 0.5f) / 3.0f) ? 1 : 0;
                }
                if (!hits) continue;
                const float a = colour.a * static_cast<float>(hits) / 9.0f;
                Pixel& d = At(x, y);
                d.r += (colour.r - d.r) * a;
                d.g += (colour.g - d.g) * a;
                d.b += (colour.b - d.b) * a;
            }
        }
    }

    // Cuts the corners round: alpha falls to 0 outside the rounded rectangle.
    void RoundCorners(float radius) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                int hits = 0;
                for (int s = 0; s < 9; ++s) {
                    const float u = x + (s % 3 + 0.5f) / 3.0f, v = y + (s / 3 + 0.5f) / 3.0f;
                    const float dx = std::max({radius - u, u - (w_ - radius), 0.0f});
                    const float dy = std::max({radius - v, v - (h_ - radius), 0.0f});
                    hits += dx * dx + dy * dy <= radius * radius ? 1 : 0;
                }
                At(x, y).a = static_cast<float>(hits) / 9.0f;
            }
        }
    }

    // Letters centred on (cx, cy), each cell `cell` pixels, with a drop shadow.
    void Text(const std::string& text, float cx, float cy, float cell) {
        const float width = (static_cast<float>(text.size()) * 6.0f - 1.0f) * cell;
        const float left = cx - width / 2.0f, top = cy - 3.5f * cell;
        auto inside = [&](float offset) {
            return [=, &text](float u, float v) {
                const int col = static_cast<int>(std::floor((u - left - offset) / cell));
                const int row = static_cast<int>(std::floor((v - top - offset) / cell));
                if (row < 0 || row >= 7 || col < 0) return false;
                const auto letter = static_cast<std::size_t>(col / 6);
                if (letter >= text.size() || col % 6 == 5) return false;
                const char c = text[letter];
                if (c < 'A' || c > 'Z') return false;
                return kGlyphs[static_cast<std::size_t>(c - 'A')][static_cast<std::size_t>(row)][col % 6] == '#';
            };
        };
        Paint(inside(cell * 0.35f), {0.0f, 0.0f, 0.0f, 0.35f});
        Paint(inside(0.0f), {1.0f, 1.0f, 1.0f, 1.0f});
    }

    std::vector<std::uint8_t> Bytes(int channels) const {
        std::vector<std::uint8_t> out;
        out.reserve(px_.size() * static_cast<std::size_t>(channels));
        for (const Pixel& p : px_) {
            const float c[4] = {p.r, p.g, p.b, p.a};
            for (int k = 0; k < channels; ++k) {
                out.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(c[k], 0.0f, 1.0f) * 255.0f)));
            }
        }
        return out;
    }

    int width() const { return w_; }
    int height() const { return h_; }

  private:
    Pixel& At(int x, int y) { return px_[static_cast<std::size_t>(y * w_ + x)]; }
    int w_, h_;
    std::vector<Pixel> px_;
};

// The game's emblem, centred on (cx, cy) with radius r, in translucent white.
void DrawEmblem(Canvas& canvas, Emblem emblem, float cx, float cy, float r) {
    const Pixel light{1.0f, 1.0f, 1.0f, 0.28f};
    switch (emblem) {
        case Emblem::Circle:
            canvas.Paint([=](float u, float v) { return std::hypot(u - cx, v - cy) <= r; }, light);
            break;
        case Emblem::Ring:
            canvas.Paint(
                [=](float u, float v) {
                    const float d = std::hypot(u - cx, v - cy);
                    return d <= r && d >= r * 0.72f;
                },
                light);
            break;
        case Emblem::Diamond:
            canvas.Paint([=](float u, float v) { return std::abs(u - cx) + std::abs(v - cy) <= r; }, light);
            break;
        case Emblem::Triangle:
            canvas.Paint(
                [=](float u, float v) {
                    const float t = (v - (cy - r)) / (1.8f * r);  // 0 at the apex, 1 at the base
                    return t >= 0.0f && t <= 1.0f && std::abs(u - cx) <= t * r * 1.1f;
                },
                light);
            break;
        case Emblem::Stripes:
            canvas.Paint(
                [=](float u, float v) {
                    const float band = std::fmod(std::abs(u - v) / (r * 0.35f), 2.0f);
                    return std::hypot(u - cx, v - cy) <= r && band < 1.0f;
                },
                light);
            break;
    }
}

}  // namespace

std::string DrawIconPng(const ArtStyle& style, int size) {
    Canvas canvas(size, size);
    const float s = static_cast<float>(size);
    canvas.Gradient(style.from, style.to);
    DrawEmblem(canvas, style.emblem, s * 0.5f, s * 0.5f, s * 0.4f);
    const float cell = s * 0.72f / (static_cast<float>(style.initials.size()) * 6.0f);
    canvas.Text(style.initials, s * 0.5f, s * 0.5f, std::min(cell, s * 0.085f));
    canvas.RoundCorners(s * 0.18f);

    const auto pixels = canvas.Bytes(4);
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(size);
    image.height = static_cast<png_uint_32>(size);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t bytes = 0;
    if (!png_image_write_to_memory(&image, nullptr, &bytes, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot encode an icon: ") + image.message);
    }
    std::string out(bytes, '\0');
    if (!png_image_write_to_memory(&image, out.data(), &bytes, 0, pixels.data(), 0, nullptr)) {
        throw std::runtime_error(std::string("cannot encode an icon: ") + image.message);
    }
    out.resize(bytes);
    return out;
}

std::string DrawBannerJpeg(const ArtStyle& style, int width, int height) {
    Canvas canvas(width, height);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    canvas.Gradient(style.from, style.to);
    DrawEmblem(canvas, style.emblem, w * 0.2f, h * 0.5f, h * 0.38f);
    DrawEmblem(canvas, style.emblem, w * 0.9f, h * 0.15f, h * 0.22f);
    canvas.Text(style.initials, w * 0.6f, h * 0.5f, h * 0.09f);

    const auto pixels = canvas.Bytes(3);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 88, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(&pixels[static_cast<std::size_t>(cinfo.next_scanline) * 3 *
                                                     static_cast<std::size_t>(width)]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

std::string ImageBombPng() {
    auto be32 = [](std::string& s, std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 0xff));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        out += body;
        be32(out, static_cast<std::uint32_t>(
                      crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
    };
    std::string ihdr;
    be32(ihdr, 100000);
    be32(ihdr, 100000);
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace

    // The first rows' worth of zeros: a decoder that allocates up front has failed before it gets here.
    const std::vector<Bytef> zeros(4096, 0);
    std::vector<Bytef> packed(compressBound(static_cast<uLong>(zeros.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress(packed.data(), &packedSize, zeros.data(), static_cast<uLong>(zeros.size())) != Z_OK) {
        throw std::runtime_error("cannot compress the image bomb's data");
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", std::string(reinterpret_cast<const char*>(packed.data()), packedSize));
    chunk(out, "IEND", "");
    return out;
}

}  // namespace feedserver
