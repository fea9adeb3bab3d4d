#include "engine/io/BoundedFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

std::string Size(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    return std::to_string(bytes) + " bytes";
}

std::string TooLarge(std::size_t maxBytes) {
    return "is larger than the limit of " + Size(maxBytes);
}

// Closes the descriptor on every path out.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// "" with the file open in out when it passes, else why not. O_NONBLOCK keeps open() of a FIFO from
// waiting for a writer; fstat then says what was opened, so nothing is read from a device.
std::string Open(const std::filesystem::path& file, std::size_t maxBytes, Descriptor& out) {
    out.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (out.fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    struct stat info {};
    if (::fstat(out.fd, &info) != 0) return std::string("cannot be examined (") + std::strerror(errno) + ")";
    if (!S_ISREG(info.st_mode)) return std::string("is not a regular file (") + KindOf(info.st_mode) + ")";
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(maxBytes);
    return {};
}

}  // namespace

std::string CheckRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    Descriptor descriptor;
    return Open(file, maxBytes, descriptor);
}

std::string ReadRegularFile(const std::filesystem::path& file, std::size_t maxBytes) {
    Descriptor descriptor;
    if (std::string problem = Open(file, maxBytes, descriptor); !problem.empty()) throw FileReadError(problem);
    std::string bytes;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(descriptor.fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileReadError(std::string("cannot be read (") + std::strerror(errno) + ")");
        }
        // A file that grows while it is read is held to the same limit.
        if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) throw FileReadError(TooLarge(maxBytes));
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace engine
