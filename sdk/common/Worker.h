#pragma once
// The timed worker of the SDK stand-ins: runs tasks after a delay on its own threads, as a real SDK
// answers on its own threads. It has one or more lanes, each its own thread (an ad network loads on one
// and reports what is on screen on another); tasks still run one at a time in due order across all
// lanes (ties in posting order), so the order of answers never depends on the scheduler. The clock is
// the steady clock, or driven: time moves only when the owner calls AdvanceTime, which returns once every
// task due by then has run, so a headless run on a virtual clock is repeatable.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace sdk {

struct WorkerOptions {
    bool drivenClock = false;
    std::size_t lanes = 1;
    // Driven clock: what Now() reads inside a task during an advance. True: the task's own due time, so
    // a task posted from a task counts its delay from there. False: the advance's target, reached at once.
    bool tasksSeeTheirDueTime = false;
    // Names the service in the std::logic_error of a call made from inside a task.
    std::string name = "worker";
};

class Worker {
  public:
    using Task = std::function<void()>;

    explicit Worker(WorkerOptions options);
    // Stops and joins the threads; tasks not yet run are dropped without running.
    ~Worker() { Stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Runs task on the lane's thread once delaySeconds (>= 0) of service time have passed. Any thread,
    // also from inside a task; dropped after Stop. Driven clock: a task posted from outside waits for the
    // next AdvanceTime even with a delay of 0; one posted by a running task may run in the same advance.
    void Post(std::size_t lane, double delaySeconds, Task task);
    void Post(double delaySeconds, Task task) { Post(0, delaySeconds, std::move(task)); }
    template <typename Lane>
        requires std::is_enum_v<Lane>
    void Post(Lane lane, double delaySeconds, Task task) {
        Post(static_cast<std::size_t>(lane), delaySeconds, std::move(task));
    }

    // Runs job on the worker (lane 0) after delaySeconds and hands its result to done there; the owner
    // decides where done takes it (the engine side queues it onto the main thread).
    template <typename Job, typename Done>
    void PostJob(double delaySeconds, Job job, Done done) {
        Post(0, delaySeconds, [job = std::move(job), done = std::move(done)]() mutable {
            if constexpr (std::is_void_v<std::invoke_result_t<Job&>>) {
                job();
                done();
            } else {
                done(job());
            }
        });
    }

    // Driven clock: moves time to nowSeconds (never backwards) and returns once every task due by then
    // has run. Steady clock: does nothing. Throws std::logic_error from inside a task.
    void AdvanceTime(double nowSeconds);
    // Steady: blocks until no task is due. Driven: runs the due ones. False on timeout. Throws
    // std::logic_error from inside a task.
    bool WaitIdle(std::chrono::milliseconds timeout);

    // Stops and joins (idempotent), waiting for a task under way; later posts are dropped. Throws
    // std::logic_error from inside a task.
    void Stop();

    // Service time in seconds: since construction (steady) or as advanced (driven).
    double Now() const;
    bool drivenClock() const { return driven_; }
    // Tasks posted and not yet run.
    std::size_t Pending() const;
    // Whether the caller is one of the lane threads.
    bool OnWorkerThread() const;

  private:
    struct Entry {
        double due;
        std::uint64_t order;
        std::size_t lane;
        Task task;
    };

    void Loop(std::size_t lane);
    double NowLocked() const;
    // The task to run next (earliest due, ties in posting order), or end().
    std::vector<Entry>::iterator NextLocked();
    // Whether a task is due by the time the clock may reach now (driven: the advance target).
    bool IsDueLocked(const Entry& entry) const;
    bool AnyDueLocked() const;
    void RequireNotWorker(const char* what) const;

    const bool driven_;
    const bool tasksSeeTheirDueTime_;
    const std::string name_;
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
    std::vector<std::thread> threads_;
};

}  // namespace sdk
