/*
 * Builds solid and checkered RGBA images and shrinks an image by averaging 2 x 2 blocks.
 */
#include "engine/graphics/RgbaImage.h"

namespace engine {

RgbaImage RgbaImage::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                            std::uint8_t a) {
    RgbaImage img;
    // Negative sizes become 0, which gives an empty image without pixels.
    img.width = width > 0 ? width : 0;
    img.height = height > 0 ? height : 0;
    img.pixels.resize(static_cast<std::size_t>(img.width) * img.height * 4);
    for (std::size_t i = 0; i < img.pixels.size(); i += 4) {
        img.pixels[i] = r;
        img.pixels[i + 1] = g;
        img.pixels[i + 2] = b;
        img.pixels[i + 3] = a;
    }
    return img;
}

RgbaImage RgbaImage::Placeholder(int size) {
    RgbaImage img = Filled(size, size, 255, 0, 255);
    // Size 16 gives 4-pixel cells, four across. Tiny sizes use one pixel, since size / 4 could be
    // 0 and is divided by below.
    const int cell = size >= 8 ? size / 4 : 1;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (((x / cell) + (y / cell)) % 2 == 1) {
                std::uint8_t* p = img.at(x, y);
                p[0] = 40;
                p[1] = 0;
                p[2] = 40;
            }
        }
    }
    return img;
}

RgbaImage HalveImage(const RgbaImage& src) {
    RgbaImage dst;
    // An odd size rounds down, so a width of 5 becomes 2 and the last column is not read.
    dst.width = src.width > 1 ? src.width / 2 : 1;
    dst.height = src.height > 1 ? src.height / 2 : 1;
    dst.pixels.resize(static_cast<std::size_t>(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            unsigned colour[3] = {0, 0, 0};
            unsigned alpha = 0, count = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const int sx = x * 2 + dx, sy = y * 2 + dy;
                    // Happens when a side is one pixel or empty; count then holds the pixels
                    // really read.
                    if (sx >= src.width || sy >= src.height) continue;
                    const std::uint8_t* p = src.at(sx, sy);
                    for (int k = 0; k < 3; ++k) colour[k] += p[k] * p[3];
                    alpha += p[3];
                    ++count;
                }
            }
            std::uint8_t* d = dst.at(x, y);
            // One opaque red pixel among three transparent ones keeps red at 255 while alpha drops
            // to 255 / 4 = 63. A fully transparent block becomes black instead of dividing by
            // zero.
            for (int k = 0; k < 3; ++k) d[k] = static_cast<std::uint8_t>(alpha ? colour[k] / alpha : 0);
            d[3] = static_cast<std::uint8_t>(count ? alpha / count : 0);
        }
    }
    return dst;
}

}  // namespace engine
