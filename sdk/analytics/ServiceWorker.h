#pragma once
// The service's worker thread: runs completions after a delay, as a real SDK answers on its own thread.
// Its clock is either the steady clock, or driven: time moves only when the app calls AdvanceTime, which
// returns once every task due by then has run, so a headless run on a virtual clock is repeatable.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

class ServiceWorker {
  public:
    using Task = std::function<void()>;

    explicit ServiceWorker(bool drivenClock);
    // Stops and joins the thread; tasks not yet run are dropped without running.
    ~ServiceWorker() { Stop(); }
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    // Runs task on the worker thread once delaySeconds (>= 0) of service time have passed. Any thread,
    // also from inside a task. Driven clock: a task posted from outside the worker waits for the next
    // AdvanceTime even with a delay of 0; one posted by a running task may run in the same advance.
    void Post(double delaySeconds, Task task);

    // Driven clock: moves service time to nowSeconds (never backwards) and returns once every task due
    // by then has run. Steady clock: does nothing. Not from inside a task.
    void AdvanceTime(double nowSeconds);

    // Blocks until no task is due (steady clock) or runs the due ones (driven clock, like AdvanceTime
    // at the current time). False when timeout passed first. Not from inside a task.
    bool WaitIdle(std::chrono::milliseconds timeout);

    // Stops and joins the thread (idempotent); later posts are dropped. Not from inside a task.
    void Stop();

    // Service time in seconds: since construction (steady) or as last advanced (driven).
    double Now() const;
    bool drivenClock() const { return driven_; }
    // Tasks posted and not yet run.
    std::size_t Pending() const;

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        Task task;
    };

    void Loop();
    double NowLocked() const;
    bool HasDueLocked() const;

    const bool driven_;
    const std::chrono::steady_clock::time_point start_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Entry> tasks_;
    std::uint64_t nextOrder_ = 0;
    double drivenNow_ = 0.0;
    bool pumping_ = false;  // driven clock: an AdvanceTime is waiting for the due tasks
    bool running_ = false;  // a task is running now
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace sdk
