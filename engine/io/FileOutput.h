#pragma once
// The files the game writes (screenshots, the log), with every write and the close checked: a full
// disk is an error naming the file, never a short file reported as written.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes bytes to file, replacing what it held. Returns nullopt, or why it failed ("cannot write
// /dev/full: No space left on device").
std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes);

// A file that text is appended to, kept to about maxBytes: when a write would take it past the limit
// the file becomes FILE.1 (replacing the one before) and FILE starts again, so the newest text and
// the previous file's worth are kept. Not thread-safe: callers lock.
class RotatingFile {
  public:
    static constexpr std::uint64_t kDefaultMaxBytes = 5 * 1024 * 1024;

    // Opens file for appending, creating it when absent. A maxBytes of 0 never rotates.
    explicit RotatingFile(std::filesystem::path file, std::uint64_t maxBytes = kDefaultMaxBytes);
    ~RotatingFile();
    RotatingFile(const RotatingFile&) = delete;
    RotatingFile& operator=(const RotatingFile&) = delete;

    // Why the file could not be opened, or nullopt when it is open.
    const std::optional<std::string>& openError() const { return openError_; }
    // Appends text whole (a write is never split between the two files). Returns nullopt, or why it
    // failed; a failed write may leave part of text in the file.
    std::optional<std::string> Append(std::string_view text);

    const std::filesystem::path& file() const { return file_; }
    // The previous file, FILE.1.
    std::filesystem::path previousFile() const;

  private:
    std::optional<std::string> Open();
    std::optional<std::string> Rotate();

    std::filesystem::path file_;
    std::uint64_t maxBytes_;
    int fd_ = -1;
    bool regular_ = false;  // a device (/dev/null, /dev/full) has no size to rotate at
    std::uint64_t size_ = 0;
    std::optional<std::string> openError_;
};

}  // namespace engine
