#pragma once
// The ad network's worker threads. A real network answers loads on a network thread and reports what
// happens on screen on its UI thread, so the app must not assume one callback thread: here two lanes,
// each its own thread. Tasks still run one at a time in due order (ties in posting order) across both,
// so a reward always reaches the app before the close of the same advert, and a driven clock gives the
// same sequence on every run. The clock is the steady clock, or driven: time moves only when the host
// calls AdvanceTime, which returns once every task due by then has run.

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk::ads::detail {

enum class Lane : int { Network = 0, Ui = 1 };

class AdDispatcher {
  public:
    using Task = std::function<void()>;

    explicit AdDispatcher(bool drivenClock);
    // Stops and joins the threads; tasks not yet run are dropped without running.
    ~AdDispatcher() { Stop(); }
    AdDispatcher(const AdDispatcher&) = delete;
    AdDispatcher& operator=(const AdDispatcher&) = delete;

    // Runs task on the lane's thread once delaySeconds (>= 0) of network time have passed. Any thread,
    // also from inside a task; dropped after Stop. Driven clock: a task posted by a running task may run
    // in the same advance.
    void Post(Lane lane, double delaySeconds, Task task);

    // Driven clock: moves time to nowSeconds (never backwards) and returns once every task due by then
    // has run, each seeing Now() at its own due time. Steady clock: does nothing. Throws
    // std::logic_error from inside a task.
    void AdvanceTime(double nowSeconds);
    // Steady: blocks until no task is due. Driven: runs the due ones. False on timeout. Throws
    // std::logic_error from inside a task.
    bool WaitIdle(std::chrono::milliseconds timeout);

    // Stops and joins (idempotent), waiting for a task under way. Throws std::logic_error from inside a
    // task.
    void Stop();

    // Network time in seconds: since construction (steady) or as advanced (driven).
    double Now() const;
    bool drivenClock() const { return driven_; }
    std::size_t Pending() const;
    // Whether the caller is one of the lane threads.
    bool OnWorkerThread() const;

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        Lane lane;
        Task task;
    };

    void Loop(Lane lane);
    double NowLocked() const;
    // The task to run next (earliest due, ties in posting order), or end().
    std::vector<Entry>::iterator NextLocked();
    // Whether a task is due by the time the clock may reach now (driven: the advance target).
    bool IsDueLocked(const Entry& entry) const;
    bool AnyDueLocked() const;
    void RequireNotWorker(const char* what) const;

    const bool driven_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Entry> tasks_;
    std::uint64_t nextOrder_ = 0;
    double drivenNow_ = 0.0;
    double target_ = 0.0;   // driven: how far the current advance goes
    bool pumping_ = false;  // driven: an AdvanceTime waits for the due tasks
    bool running_ = false;  // a task is running on one of the lanes
    bool stop_ = false;
    std::array<std::thread, 2> threads_;
};

}  // namespace sdk::ads::detail
