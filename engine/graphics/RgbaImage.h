#pragma once
// Pixels in memory: 8-bit RGBA, rows from the top, for textures, screenshots and images the game makes
// or downloads.

#include <cstdint>
#include <vector>

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes

    bool empty() const { return width <= 0 || height <= 0; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
    std::uint8_t* at(int x, int y) { return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4; }

    // A width x height image filled with one colour.
    static RgbaImage Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            std::uint8_t a = 255);
    // The stand-in for a texture that could not be loaded: magenta and black checks, hard to miss.
    static RgbaImage Placeholder(int size = 16);
};

// The next smaller mipmap level: half the size (at least 1x1), each pixel the average of up to four,
// weighted by alpha so transparent texels do not darken the edges.
RgbaImage HalveImage(const RgbaImage& image);

}  // namespace engine
