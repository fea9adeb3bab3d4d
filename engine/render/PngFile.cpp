/*
 * Converts between PNG files and RGBA images in memory, four bytes per pixel. Reading goes in two
 * steps, header first and pixels second, so the size can be checked before memory is reserved for
 * it. Failures come back as a message from ReadPng, and as false plus a log entry from WritePng.
 */
#include "engine/render/PngFile.h"

#include "engine/core/Log.h"
#include "engine/io/FileOutput.h"

#include <png.h>
#include <stb_image_write.h>

#include <cstring>
#include <string>

namespace engine {

std::variant<RgbaImage, std::string> ReadPng(const std::filesystem::path& file) {
    png_image image;
    // libpng's simplified API expects a zeroed struct with the version set before the first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        std::string why = image.message[0] ? image.message : "cannot be read";
        if (!std::filesystem::exists(file)) why = "no such file";
        png_image_free(&image);
        return file.string() + ": " + why;
    }
    if (image.width == 0 || image.height == 0 || image.width > kMaxPngSide || image.height > kMaxPngSide) {
        png_image_free(&image);
        return file.string() + ": size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
               " is outside 1.." + std::to_string(kMaxPngSide);
    }
    // The format must be set before PNG_IMAGE_SIZE, which computes the byte count from it. The
    // largest accepted image, 8192 x 8192 x 4, takes 256 MiB.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage out;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, matching the size reserved above.
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        std::string why = image.message;
        png_image_free(&image);
        return file.string() + ": " + why;
    }
    return out;
}

bool WritePng(const std::filesystem::path& file, const RgbaImage& image) {
    if (image.empty()) {
        Log::Error("screenshot {}: empty image, nothing written", file.string());
        return false;
    }
    // With an error code, create_directories does not throw on a file system error. The code is
    // not examined; the result rests on the write further down.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Encoded in memory and written by WriteWholeFile: stb's own file writer ignores a failed fwrite.
    std::string png;
    // stb may deliver the file in several pieces, so each call appends; the context pointer
    // carries the string because a C callback cannot capture.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &png, image.width, image.height, 4, image.pixels.data(),
                                image.width * 4)) {
        Log::Error("cannot encode PNG {}", file.string());
        return false;
    }
    if (const auto error = WriteWholeFile(file, png)) {
        Log::Error("PNG not written: {}", *error);
        return false;
    }
    return true;
}

}  // namespace engine
