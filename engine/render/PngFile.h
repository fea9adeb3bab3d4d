#pragma once
// PNG files: the game's own sprites and icons are read with libpng, screenshots are written with
// stb_image_write.

#include "engine/graphics/RgbaImage.h"

#include <filesystem>
#include <string>
#include <variant>

namespace engine {

// Largest width or height accepted when reading, so a corrupt header cannot ask for gigabytes.
inline constexpr int kMaxPngSide = 8192;

// The image as RGBA, or a message naming the file and what is wrong with it.
std::variant<RgbaImage, std::string> ReadPng(const std::filesystem::path& file);
// Writes the image; false (with the reason logged, naming the file) when it cannot be written.
bool WritePng(const std::filesystem::path& file, const RgbaImage& image);

}  // namespace engine
