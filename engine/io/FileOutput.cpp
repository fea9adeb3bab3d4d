#include "engine/io/FileOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string Failure(const char* doing, const std::filesystem::path& file, int error) {
    return std::string(doing) + " " + file.string() + ": " + std::strerror(error);
}

// Writes all of bytes, resuming after partial writes and interrupts; the errno of a failure, else 0.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return written < 0 ? errno : ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace

std::optional<std::string> WriteWholeFile(const std::filesystem::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", file, errno);
    const int writeError = WriteAll(fd, bytes);
    // close reports what the disk refused late (quota, network file systems), so it is checked too.
    const int closeError = ::close(fd) == 0 ? 0 : errno;
    if (writeError != 0) return Failure("cannot write", file, writeError);
    if (closeError != 0) return Failure("cannot write", file, closeError);
    return std::nullopt;
}

}  // namespace engine
