#pragma once
// Reads a whole file that must be a plain file of bounded size: settings, configs, sound clips and
// templates come from paths a player can point anywhere (a FIFO, /dev/zero), and an unchecked read of
// one blocks forever or fills memory.

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace engine {

// The largest settings or config file read: far above any real one (the shipped scene.json is a few KiB).
inline constexpr std::size_t kMaxSettingsFileBytes = std::size_t{1} << 20;
// The largest sound clip read: a few minutes of CD-quality WAV.
inline constexpr std::size_t kMaxSoundFileBytes = std::size_t{32} << 20;
// The largest template read: the biggest shipped map is well under a MiB.
inline constexpr std::size_t kMaxTemplateFileBytes = std::size_t{8} << 20;

// Why a file could not be read, without its name (callers add it with their own context):
// "is not a regular file (a FIFO)", "is 3 MiB, more than the limit of 1 MiB", "cannot be read (No such file or directory)".
class FileReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// "" when file is a regular file of at most maxBytes (symlinks followed), else why not, as above. Never
// blocks: a FIFO is opened without waiting for a writer.
std::string CheckRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

// The file's bytes; throws FileReadError when CheckRegularFile would refuse it, or the read fails or
// grows past maxBytes.
std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace engine
