#pragma once
// Reads back what the renderer drew into the window's back buffer, as an image with rows from the top.

#include "engine/graphics/RgbaImage.h"

#include <glm/vec2.hpp>

namespace engine {

// The pixels of the bound framebuffer 0 of that size, read before it is presented; alpha is set opaque.
RgbaImage ReadFramebuffer(glm::ivec2 size);

}  // namespace engine
