/*
 * Runs delayed tasks one at a time across several lane threads that share one task list under
 * mutex_. Each lane's Loop looks for the earliest task overall and takes it only if it belongs to
 * that lane and nothing else is running. On the steady clock the lanes time their own sleep; on
 * the driven clock AdvanceTime sets target_, raises pumping_ and waits on idle_ until a lane finds
 * nothing more due.
 */
#include "sdk/common/Worker.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace sdk {

Worker::Worker(WorkerOptions options)
    : driven_(options.drivenClock),
      tasksSeeTheirDueTime_(options.tasksSeeTheirDueTime),
      name_(std::move(options.name)),
      start_(std::chrono::steady_clock::now()) {
    const std::size_t lanes = std::max<std::size_t>(1, options.lanes);
    threads_.reserve(lanes);
    // Under the lock, so no lane reads threads_ (OnWorkerThread) while it is being filled.
    std::lock_guard lock(mutex_);
    for (std::size_t lane = 0; lane < lanes; ++lane) threads_.emplace_back([this, lane] { Loop(lane); });
}

bool Worker::OnWorkerThread() const {
    const auto self = std::this_thread::get_id();
    return std::any_of(threads_.begin(), threads_.end(),
                       [&](const std::thread& t) { return t.get_id() == self; });
}

void Worker::RequireNotWorker(const char* what) const {
    if (OnWorkerThread()) {
        throw std::logic_error(name_ + ": " + what + " called from one of its own notifications");
    }
}

void Worker::Stop() {
    // A task calling Stop would make its thread join itself.
    RequireNotWorker("Stop");
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    idle_.notify_all();
    for (auto& t : threads_) {
        if (t.joinable()) t.join();
    }
    // Dropped tasks may hold the app's callbacks: let them go outside the lock.
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(tasks_);
    }
}

double Worker::NowLocked() const {
    if (driven_) return drivenNow_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double Worker::Now() const {
    std::lock_guard lock(mutex_);
    return NowLocked();
}

std::size_t Worker::Pending() const {
    std::lock_guard lock(mutex_);
    return tasks_.size();
}

void Worker::Post(std::size_t lane, double delaySeconds, Task task) {
    // Written as a negation so that NaN fails it too; negative, NaN and infinite delays all become
    // 0.
    if (!(delaySeconds >= 0.0) || !std::isfinite(delaySeconds)) delaySeconds = 0.0;
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        lane = std::min(lane, threads_.size() - 1);
        tasks_.push_back(Entry{NowLocked() + delaySeconds, nextOrder_++, lane, std::move(task)});
    }
    // Wakes all lanes, since the task may be another lane's or due before the time they sleep
    // towards.
    wake_.notify_all();
}

// The iterator holds only while the lock is kept, as a Post may reallocate tasks_.
std::vector<Worker::Entry>::iterator Worker::NextLocked() {
    return std::min_element(tasks_.begin(), tasks_.end(), [](const Entry& a, const Entry& b) {
        return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
}

bool Worker::IsDueLocked(const Entry& entry) const {
    // Compared with target_, because drivenNow_ may lag behind it during an advance.
    return entry.due <= (driven_ ? target_ : NowLocked());
}

bool Worker::AnyDueLocked() const {
    return std::any_of(tasks_.begin(), tasks_.end(), [this](const Entry& e) { return IsDueLocked(e); });
}

void Worker::AdvanceTime(double nowSeconds) {
    if (!driven_) return;
    RequireNotWorker("AdvanceTime");
    std::unique_lock lock(mutex_);
    target_ = std::max(target_, nowSeconds);
    // Example: time goes from 0 to 5 and a task due at 2 posts another with delay 1. If tasks see
    // their due time, Now() reads 2 and the new task, due at 3, runs in this advance; otherwise
    // Now() reads 5 and it waits until 6.
    if (!tasksSeeTheirDueTime_ || !AnyDueLocked()) drivenNow_ = target_;
    if (!AnyDueLocked()) return;  // the common frame: nothing to hand over, no wake-up
    pumping_ = true;
    wake_.notify_all();
    idle_.wait(lock, [&] { return stop_ || !pumping_; });
}

bool Worker::WaitIdle(std::chrono::milliseconds timeout) {
    RequireNotWorker("WaitIdle");
    std::unique_lock lock(mutex_);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    if (driven_) {
        // Time stands still here: only tasks already due run, such as one posted with delay 0.
        // After a timeout pumping_ stays set, so the lanes carry on with them.
        target_ = std::max(target_, drivenNow_);
        if (!AnyDueLocked()) return true;
        pumping_ = true;
        wake_.notify_all();
        return idle_.wait_until(lock, deadline, [&] { return stop_ || !pumping_; });
    }
    return idle_.wait_until(lock, deadline, [&] { return stop_ || (!running_ && !AnyDueLocked()); });
}

void Worker::Loop(std::size_t lane) {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        auto next = NextLocked();
        const bool mayRun = (!driven_ || pumping_) && !running_;
        const bool due = next != tasks_.end() && IsDueLocked(*next);
        if (mayRun && due && next->lane == lane) {
            Task task = std::move(next->task);
            if (driven_) drivenNow_ = std::max(drivenNow_, next->due);
            tasks_.erase(next);
            running_ = true;
            // Released so the task itself can call Post or Now; running_ keeps the other lanes
            // from starting one meanwhile.
            lock.unlock();
            task();
            task = nullptr;  // its captures go before the next task
            lock.lock();
            running_ = false;
            wake_.notify_all();  // the next task may be another lane's
            continue;
        }
        // Whichever lane gets here first ends the advance, after tasks posted by running tasks
        // have had their turn if due.
        if (!running_ && !due) {
            if (pumping_) {
                drivenNow_ = target_;
                pumping_ = false;
                idle_.notify_all();
            } else if (!driven_) {
                idle_.notify_all();
            }
        }
        // Every idle lane sleeps towards the earliest due time, even for another lane's task: a
        // timeout wakes only its own thread, so the owner needs its own timer.
        if (!driven_ && !running_ && next != tasks_.end() && !due) {
            const auto at = start_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                         std::chrono::duration<double>(next->due));
            wake_.wait_until(lock, at);
        } else {
            wake_.wait(lock);
        }
    }
}

}  // namespace sdk
