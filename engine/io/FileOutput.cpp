#include "engine/io/FileOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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

RotatingFile::RotatingFile(std::filesystem::path file, std::uint64_t maxBytes)
    : file_(std::move(file)), maxBytes_(maxBytes) {
    openError_ = Open();
}

RotatingFile::~RotatingFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::filesystem::path RotatingFile::previousFile() const {
    return file_.string() + ".1";
}

std::optional<std::string> RotatingFile::Open() {
    fd_ = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) return Failure("cannot open", file_, errno);
    struct stat info {};
    if (::fstat(fd_, &info) != 0) return Failure("cannot open", file_, errno);
    regular_ = S_ISREG(info.st_mode);
    size_ = regular_ ? static_cast<std::uint64_t>(info.st_size) : 0;
    return std::nullopt;
}

std::optional<std::string> RotatingFile::Rotate() {
    // The open file follows the rename; when the rename fails it stays open and keeps growing, which
    // loses less than refusing the text.
    if (std::rename(file_.c_str(), previousFile().c_str()) != 0)
        return Failure("cannot rotate", file_, errno);
    ::close(fd_);
    return Open();
}

std::optional<std::string> RotatingFile::Append(std::string_view text) {
    std::optional<std::string> rotateError;
    if (fd_ >= 0 && regular_ && maxBytes_ > 0 && size_ > 0 && size_ + text.size() > maxBytes_) {
        rotateError = Rotate();
    }
    if (fd_ < 0) {
        if (auto error = Open()) return error;
    }
    if (const int error = WriteAll(fd_, text); error != 0) return Failure("cannot write", file_, error);
    size_ += text.size();
    return rotateError;
}

}  // namespace engine
