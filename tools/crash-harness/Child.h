#pragma once
// A writer run by the crash harness: started with its output on a pipe, read for its "crash-mark"
// lines while it runs, and ended with SIGKILL at the moment the harness picked.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace crash {

// What a writer reported on its output, in the order it said it.
struct Marks {
    bool ready = false;  // it reached the game's first screen
    // The last save it reported complete: its round and the cash that save held.
    std::optional<long> round;
    std::optional<long> cash;
};

class Child {
  public:
    // Starts argv[0] with argv; stdout and stderr both go to the harness's pipe.
    explicit Child(const std::vector<std::string>& argv);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    // Reads output until the deadline, or until the writer says it is ready when untilReady is set.
    // Returns false when the writer ended by itself before that.
    bool ReadUntil(std::chrono::steady_clock::time_point deadline, bool untilReady);
    // SIGKILL, then every line it wrote before dying.
    void Kill();
    // Waits for a writer expected to end by itself; its exit code, or -1 after a signal or the deadline.
    int Wait(std::chrono::steady_clock::time_point deadline);

    const Marks& marks() const { return marks_; }
    // The last lines it wrote, for a failure's report.
    std::string Tail() const;

  private:
    void TakeLines();
    void Drain();
    bool Reap(bool block);

    pid_t pid_ = -1;
    int fd_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string pending_;
    std::vector<std::string> tail_;
    Marks marks_;
};

}  // namespace crash
