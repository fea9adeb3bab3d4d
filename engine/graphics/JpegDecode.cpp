// JPEG from memory with libjpeg-turbo. Its errors end in error_exit, which here longjmps back to the
// function that called into the library; those functions set their own jump point first and hold
// nothing with a destructor. Warnings (a premature end of data, a corrupt segment) are errors too: the
// library would otherwise fill the missing part with grey and call the image good.

#include "engine/graphics/ImageDecodeParts.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace engine::image_decode {
namespace {

// More scans than any encoder writes; a crafted progressive file with thousands of tiny scans would
// otherwise keep the decoder busy for minutes.
constexpr int kMaxJpegScans = 500;

struct JpegErrors {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to the whole
    jpeg_progress_mgr progress{};
    char message[JMSG_LENGTH_MAX] = {};
    std::jmp_buf jump;
};

JpegErrors& ErrorsOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void OnJpegError(j_common_ptr info) {
    JpegErrors& errors = ErrorsOf(info);
    (*info->err->format_message)(info, errors.message);
    std::longjmp(errors.jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level < 0) OnJpegError(info);
}

void OnJpegProgress(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxJpegScans) return;
    JpegErrors& errors = ErrorsOf(info);
    std::snprintf(errors.message, sizeof errors.message, "more than %d scans", kMaxJpegScans);
    std::longjmp(errors.jump, 1);
}

bool ReadJpegHeader(jpeg_decompress_struct& info, JpegErrors& errors, std::span<const std::uint8_t> bytes) {
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    info.progress = &errors.progress;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    return true;
}

bool IsCmyk(const jpeg_decompress_struct& info) {
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

// Every row into out (4 bytes a pixel: RGBA, or CMYK for ink separations), then the end of the data.
bool ReadJpegPixels(jpeg_decompress_struct& info, JpegErrors& errors, std::uint8_t* out) {
    if (setjmp(errors.jump)) return false;
    info.out_color_space = IsCmyk(info) ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4 || info.output_width != info.image_width ||
        info.output_height != info.image_height) {
        std::snprintf(errors.message, sizeof errors.message, "unsupported pixel layout");
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(info.output_width) * 4;
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = out + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return true;
}

// Ink to light. Files with an Adobe marker (nearly all CMYK JPEGs) store the inks inverted.
void CmykToRgba(std::vector<std::uint8_t>& pixels, bool inverted) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        unsigned ink[4];
        for (int k = 0; k < 4; ++k) ink[k] = inverted ? pixels[i + k] : 255u - pixels[i + k];
        for (int k = 0; k < 3; ++k) pixels[i + k] = static_cast<std::uint8_t>((ink[k] * ink[3] + 127) / 255);
        pixels[i + 3] = 255;
    }
}

struct JpegReader {
    jpeg_decompress_struct info;
    JpegErrors errors;
    JpegReader() {
        std::memset(&info, 0, sizeof info);
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = OnJpegError;
        errors.manager.emit_message = OnJpegMessage;
        errors.progress.progress_monitor = OnJpegProgress;
    }
    ~JpegReader() { jpeg_destroy_decompress(&info); }
    JpegReader(const JpegReader&) = delete;
    JpegReader& operator=(const JpegReader&) = delete;
};

}  // namespace

std::variant<RgbaImage, std::string> DecodeJpeg(std::span<const std::uint8_t> bytes, const ImageDecodeLimits& limits) {
    JpegReader reader;
    if (!ReadJpegHeader(reader.info, reader.errors, bytes))
        return std::string("JPEG data is corrupt: ") + reader.errors.message;
    if (auto refused = CheckSize(reader.info.image_width, reader.info.image_height, limits)) return *refused;

    RgbaImage image;
    image.width = static_cast<int>(reader.info.image_width);
    image.height = static_cast<int>(reader.info.image_height);
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (!ReadJpegPixels(reader.info, reader.errors, image.pixels.data()))
        return std::string("JPEG data is corrupt: ") + reader.errors.message;
    if (IsCmyk(reader.info)) CmykToRgba(image.pixels, reader.info.saw_Adobe_marker);
    return image;
}

}  // namespace engine::image_decode
