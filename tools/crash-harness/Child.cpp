/*
 * Forks a program with its output on a pipe and follows it until it ends or is killed. ReadUntil
 * and Drain append raw bytes to pending_, and TakeLines cuts whole lines from it into the tail and
 * the marks. Reap collects the exit status once and sets exited_, which Kill, Wait and the
 * destructor consult before touching the process again.
 */
#include "tools/crash-harness/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace crash {
namespace {

constexpr std::size_t kTailLines = 12;

}  // namespace

Child::Child(const std::vector<std::string>& argv) {
    int pipeFds[2];
    // Close-on-exec drops both original ends in the new program; the copies dup2 makes do not
    // carry the flag, so its stdout and stderr stay open.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    std::vector<char*> args;
    // These pointers borrow from argv. Since execv does no PATH search, argv[0] must be a usable
    // path.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid_ == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::execv(args[0], args.data());
        // Reached only when execv failed. The message travels through the pipe, so it shows up in
        // Tail, and the exit code is 127.
        const std::string message = std::string("cannot run ") + args[0] + ": " + std::strerror(errno) + "\n";
        (void)!::write(STDERR_FILENO, message.data(), message.size());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's write end closed, read can report end of output once the writer is gone.
    fd_ = pipeFds[0];
}

Child::~Child() {
    // Kill has to come before the close, because it still drains the pipe.
    if (!exited_ && pid_ > 0) Kill();
    if (fd_ >= 0) ::close(fd_);
}

void Child::TakeLines() {
    std::size_t end = 0;
    // An unfinished line waits in pending_: "crash-mark saved 7 1" followed by "50" and a newline
    // is read as round 7, cash 150.
    while ((end = pending_.find('\n')) != std::string::npos) {
        const std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        tail_.push_back(line);
        if (tail_.size() > kTailLines) tail_.erase(tail_.begin());
        const std::size_t at = line.find("crash-mark ");
        if (at == std::string::npos) continue;
        std::istringstream words(line.substr(at + 11));
        std::string what;
        words >> what;
        if (what == "ready") {
            marks_.ready = true;
        } else if (what == "saved") {
            long round = 0;
            long cash = 0;
            // Only a whole line counts: a kill can cut the last one short.
            if (words >> round >> cash) {
                // Set together, so a reported round always comes with its cash.
                marks_.round = round;
                marks_.cash = cash;
            }
        }
    }
}

bool Child::ReadUntil(std::chrono::steady_clock::time_point deadline, bool untilReady) {
    char buffer[4096];
    while (!(untilReady && marks_.ready)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                std::chrono::steady_clock::now());
        if (left.count() <= 0) return true;
        pollfd poll{fd_, POLLIN, 0};
        const int n = ::poll(&poll, 1, static_cast<int>(left.count()));
        if (n < 0 && errno == EINTR) continue;
        // A timeout goes back to the top, where the deadline check ends the loop.
        if (n <= 0) continue;
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            pending_.append(buffer, static_cast<std::size_t>(got));
            TakeLines();
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        Reap(true);  // end of output: the writer is gone
        return false;
    }
    return true;
}

void Child::Drain() {
    char buffer[4096];
    ssize_t got = 0;
    // These reads block until end of output, so callers reap the process first.
    while ((got = ::read(fd_, buffer, sizeof buffer)) != 0) {
        if (got < 0) {
            if (errno == EINTR) continue;
            break;
        }
        pending_.append(buffer, static_cast<std::size_t>(got));
    }
    TakeLines();
}

bool Child::Reap(bool block) {
    if (exited_) return true;
    pid_t done = 0;
    // Without blocking, waitpid returns 0 for a process still running, and exited_ stays false.
    while ((done = ::waitpid(pid_, &status_, block ? 0 : WNOHANG)) < 0 && errno == EINTR) {
    }
    if (done == pid_) exited_ = true;
    return exited_;
}

void Child::Kill() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
    if (!exited_) ::kill(pid_, SIGKILL);
    Reap(true);
    Drain();
}

int Child::Wait(std::chrono::steady_clock::time_point deadline) {
    // Reading while waiting keeps the pipe from filling up and stalling the writer.
    ReadUntil(deadline, false);
    if (!Reap(false)) {
        Kill();
        return -1;
    }
    Drain();
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

std::string Child::Tail() const {
    std::string text;
    for (const std::string& line : tail_) text += "    " + line + "\n";
    return text;
}

}  // namespace crash
