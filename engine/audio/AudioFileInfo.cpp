/*
 * Works out channels, sample rate and frame count from the raw bytes of a sound file, without
 * decoding samples. ReadAudioFileInfo loads the file, lets the first four bytes choose the Ogg or
 * WAV parser, and puts the file name in front of any error text. Both parsers return either a
 * filled AudioFileInfo or a message, and they check sizes before using the little-endian readers,
 * which do no checks themselves.
 */
#include "engine/audio/AudioFileInfo.h"

#include <cstring>

#include "engine/io/BoundedFile.h"

namespace engine {
namespace {

// Assembled byte by byte, so the result depends neither on the machine's byte order nor on
// alignment. The caller must make sure that at + 4 is within the span.
std::uint32_t Le32(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned>(b[at]) | static_cast<unsigned>(b[at + 1]) << 8);
}
std::uint64_t Le64(std::span<const std::byte> b, std::size_t at) {
    return static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
}
// False when the tag would run past the end, so callers may probe near the end of the data.
bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

}  // namespace

AudioInfoResult ReadWavInfo(std::span<const std::byte> b) {
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return std::string("not a RIFF/WAVE file");
    AudioFileInfo info;
    std::uint32_t blockAlign = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    // Each chunk is a 4-byte tag, a 4-byte size and then the body; unknown chunks are skipped by
    // their size.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = Le32(b, at + 4);
        const std::size_t body = at + 8;
        if (Tag(b, at, "fmt ")) {
            // Only the first 16 bytes of the body are read; a longer format chunk is accepted.
            if (size < 16 || body + 16 > b.size()) return std::string("truncated \"fmt \" chunk");
            info.channels = Le16(b, body + 2);
            info.sampleRate = static_cast<int>(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
            haveFormat = true;
        } else if (Tag(b, at, "data")) {
            if (!haveFormat) return std::string("\"data\" chunk before the \"fmt \" chunk");
            if (info.channels <= 0 || info.sampleRate <= 0 || blockAlign == 0)
                return std::string("format has no channels, sample rate or block size");
            // A streamed file may give 0 or 0xFFFFFFFF here; then the data runs to the end of the file.
            std::uint64_t dataBytes = size;
            // The same fallback covers a file cut short, whose stated size reaches past its end.
            if (size == 0 || size == 0xFFFFFFFFu || body + size > b.size()) dataBytes = b.size() - body;
            // Whole frames only; a partial last block is dropped. For example, 176,400 bytes with
            // a block size of 4 give 44,100 frames, one second at 44,100 Hz.
            info.frames = dataBytes / blockAlign;
            return info;
        }
        // A 5-byte body starting at 20 puts the next chunk at 26, not 25.
        at = body + size + (size & 1u);  // chunks are padded to even sizes
    }
    return std::string(haveFormat ? "no \"data\" chunk" : "no \"fmt \" chunk");
}

AudioInfoResult ReadOggInfo(std::span<const std::byte> b) {
    // First page: 27-byte header, segment table, then the Vorbis identification packet.
    if (b.size() < 28 || !Tag(b, 0, "OggS")) return std::string("not an Ogg file");
    const std::size_t segments = static_cast<std::size_t>(b[26]);
    // With one segment the packet starts at byte 28, so the channel count is at 39 and the rate at
    // 40 to 43; that is why 44 bytes are required.
    const std::size_t packet = 27 + segments;
    if (packet + 16 > b.size()) return std::string("truncated first Ogg page");
    if (static_cast<unsigned>(b[packet]) != 1 || !Tag(b, packet + 1, "vorbis"))
        return std::string("first Ogg packet is not a Vorbis identification header");
    AudioFileInfo info;
    info.channels = static_cast<int>(b[packet + 11]);
    info.sampleRate = static_cast<int>(Le32(b, packet + 12));
    if (info.channels <= 0 || info.sampleRate <= 0)
        return std::string("Vorbis header has no channels or rate");
    // The last page's granule position is the number of frames decoded by its end.
    for (std::size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
        if (Tag(b, at, "OggS") && at + 14 <= b.size()) {
            const std::uint64_t granule = Le64(b, at + 6);
            // All bits set marks a page on which no packet ends; it has no position, so an earlier
            // page is tried.
            if (granule != ~std::uint64_t{0}) {
                info.frames = granule;
                return info;
            }
        }
        if (at == 0) break;
    }
    return std::string("no Ogg page with a granule position");
}

AudioInfoResult ReadAudioFileInfo(const std::filesystem::path& file, std::size_t maxBytes) {
    std::string raw;
    try {
        raw = ReadRegularFile(file, maxBytes);
    } catch (const FileReadError& error) {
        return file.string() + ": " + error.what();
    }
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(raw.data()), raw.size());
    AudioInfoResult result = Tag(bytes, 0, "OggS") ? ReadOggInfo(bytes) : ReadWavInfo(bytes);
    if (auto* message = std::get_if<std::string>(&result)) *message = file.string() + ": " + *message;
    return result;
}

}  // namespace engine
