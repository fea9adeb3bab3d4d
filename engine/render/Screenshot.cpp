/*
 * Copies the window's back buffer into an RGBA image, flips it to top-down rows and makes it
 * opaque. It must run after drawing and before the buffers are swapped, and it leaves framebuffer
 * 0 bound for reading.
 */
#include "engine/render/Screenshot.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace engine {

RgbaImage ReadFramebuffer(glm::ivec2 size) {
    RgbaImage image = RgbaImage::Filled(size.x, size.y, 0, 0, 0);
    if (image.empty()) return image;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    // GL rows run bottom-up; pictures top-down.
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from both ends: with 5 rows, 0 and 4, then 1 and 3; the middle one stays.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = image.pixels.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = image.pixels.data() + static_cast<std::size_t>(size.y - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

}  // namespace engine
