#pragma once
// An exclusive lock on a file (flock), held while the object lives, so that two copies of the game
// never share one data folder. The kernel drops it when the process ends: a killed game leaves none.

#include <chrono>
#include <filesystem>
#include <stdexcept>

namespace engine {

class FileLockError : public std::runtime_error {
  public:
    FileLockError(const std::string& message, bool heldElsewhere)
        : std::runtime_error(message), heldElsewhere_(heldElsewhere) {}
    // True when another holder kept the lock for the whole wait; false when the file failed.
    bool heldElsewhere() const { return heldElsewhere_; }

  private:
    bool heldElsewhere_;
};

class FileLock {
  public:
    // Locks the existing file, trying again until wait has passed. Throws FileLockError naming the file.
    // The lock is on its own descriptor: a process's POSIX locks (SQLite's) on the same file go when
    // any of its descriptors closes, so release it only after every other user of the file closed.
    FileLock(const std::filesystem::path& file, std::chrono::milliseconds wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

  private:
    int fd_ = -1;
};

}  // namespace engine
