/*
 * Takes an exclusive flock on an existing file by trying without blocking until a deadline,
 * because flock itself has no timeout. The descriptor opened in the constructor carries the lock,
 * and closing it in the destructor releases it.
 */
#include "engine/io/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

namespace engine {
namespace {

constexpr auto kRetryInterval = std::chrono::milliseconds(50);

}  // namespace

FileLock::FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait) {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        throw FileLockError("cannot open " + file.string() + " to lock it: " + std::strerror(errno), false);
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Copied at once, since close below may overwrite errno before the message is built.
        const int error = errno;
        if (error == EINTR) continue;
        // A wait of 0 ms still makes one attempt.
        if (error == EWOULDBLOCK && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(kRetryInterval);
            continue;
        }
        ::close(fd_);
        if (error == EWOULDBLOCK) throw FileLockError(file.string() + " is locked by another process", true);
        throw FileLockError("cannot lock " + file.string() + ": " + std::strerror(error), false);
    }
}

FileLock::~FileLock() {
    ::close(fd_);
}

}  // namespace engine
