#pragma once
// Reads the format and length of a WAV or Ogg Vorbis file from its headers, so a run without a sound
// device still knows how long each clip plays.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "engine/io/BoundedFile.h"

namespace engine {

struct AudioFileInfo {
    int channels = 0;
    int sampleRate = 0;        // frames per second
    std::uint64_t frames = 0;  // sample frames in the whole file
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0.0; }
};

// The info, or a message saying what is wrong with the bytes (without the file name).
using AudioInfoResult = std::variant<AudioFileInfo, std::string>;

// RIFF/WAVE: the "fmt " chunk and the size of the "data" chunk (PCM, float or any fixed block size).
AudioInfoResult ReadWavInfo(std::span<const std::byte> bytes);
// Ogg Vorbis: the identification header of the first page and the granule position of the last page.
AudioInfoResult ReadOggInfo(std::span<const std::byte> bytes);
// Reads the file and picks the parser from its first bytes; the message names the file. Anything but a
// regular file of at most maxBytes is refused unread.
AudioInfoResult ReadAudioFileInfo(const std::filesystem::path& file, std::size_t maxBytes = kMaxSoundFileBytes);

}  // namespace engine
